#!/usr/bin/env python3
"""Prints the frame-pixel boxes of the labels in a node tree of the script mode's `tree` line.

Each line on standard input is one tree (JSON); for each, one output line lists the boxes of its
visible labels as "x0,y0,x1,y1 ..." in frame pixels (origin top left), widened by MARGIN pixels:
the phone's labels are set by the app's own fonts, whose glyphs and widths differ a little.
With PREFIX, also the sprites whose picture starts with it (pictures that grow in: a host that
draws every frame keeps the copy made at the first size shown, the script mode draws only its
shots).
Usage: label_boxes.py FRAME_WIDTH FRAME_HEIGHT [MARGIN [PREFIX]] < trees
"""

import json
import math
import sys


def mul(a, b):
    """The product of two affine maps (a, b, c, d, tx, ty): x' = a x + c y + tx, y' = b x + d y + ty."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def local(node):
    """The node's map from its own units to its parent's: at x, y, turned, scaled, about its anchor."""
    w, h = node["size"]
    sx, sy = node["scale"]
    turn = -math.radians(node["rotation"])  # clockwise degrees
    cos, sin = math.cos(turn), math.sin(turn)
    place = (cos * sx, sin * sx, -sin * sy, cos * sy, node["x"], node["y"])
    return mul(place, (1, 0, 0, 1, -node["anchor"][0] * w, -node["anchor"][1] * h))


def boxes(node, parent, out, prefix):
    if not node.get("visible", True):
        return
    world = mul(parent, local(node))
    if node.get("kind") == "label" or (prefix and node.get("picture", "").startswith(prefix)):
        w, h = node["size"]
        corners = [(world[0] * x + world[2] * y + world[4], world[1] * x + world[3] * y + world[5])
                   for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
        out.append(corners)
    for child in node.get("children", []):
        boxes(child, world, out, prefix)


def main():
    width, height = float(sys.argv[1]), float(sys.argv[2])
    margin = float(sys.argv[3]) if len(sys.argv) > 3 else 6
    prefix = sys.argv[4] if len(sys.argv) > 4 else ""
    for line in sys.stdin:
        tree = json.loads(line)
        scene = tree.get("scene", tree)
        found = []
        boxes(scene, (1, 0, 0, 1, 0, 0), found, prefix)
        scale = width / 320  # a design of the frame's shape, 320 units wide
        design_height = height / scale
        pixels = []
        for corners in found:
            xs = [x * scale for x, _ in corners]
            ys = [(design_height - y) * scale for _, y in corners]
            # Labels grow about their anchor; the phone's may be wider by a fifth.
            grow = (max(xs) - min(xs)) * 0.1 + margin
            pixels.append("%d,%d,%d,%d" % (math.floor(min(xs) - grow), math.floor(min(ys) - margin),
                                          math.ceil(max(xs) + grow), math.ceil(max(ys) + margin)))
        print(" ".join(pixels))


if __name__ == "__main__":
    main()
