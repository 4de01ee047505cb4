#!/usr/bin/env python3
"""Compares what a window shows on an Xvfb screen with a PNG of the same frame.

Usage: window_matches_shot.py SCREEN_XWD X Y WIDTH HEIGHT SHOT_PNG FROM_ROW

SCREEN_XWD is the screen that Xvfb keeps in its -fbdir folder (XWD, 32 bits a pixel); the
window's pixels are the WIDTH x HEIGHT at X, Y. The rows from FROM_ROW down are compared with
the PNG's (8-bit RGB or RGBA), a pixel differing when a channel differs by more than 3. Prints the
figures; exits 1 when more than a thousandth of the compared pixels differ.
"""
import struct
import sys
import zlib

TOLERANCE = 3
MAX_SHARE = 0.001


def screen_rows(path, x, y, width, height):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, bits_per_pixel, bytes_per_line, colours = header[0], header[11], header[12], header[19]
    if bits_per_pixel != 32:
        sys.exit(f"window_matches_shot: {bits_per_pixel} bits a pixel, not 32")
    start = header_size + colours * 12
    rows = []
    for r in range(y, y + height):
        line = data[start + r * bytes_per_line + x * 4:start + r * bytes_per_line + (x + width) * 4]
        # Little-endian words 0x00RRGGBB: the bytes are B G R x.
        rows.append(bytes(line[i + k] for i in range(0, len(line), 4) for k in (2, 1, 0)))
    return rows


def png_rows(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit("window_matches_shot: the PNG is not 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[i + k] for i in range(0, stride, channels) for k in range(3)))
        previous = line
    return width, height, rows


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    screen, shot, from_row = sys.argv[1], sys.argv[6], int(sys.argv[7])
    x, y, width, height = (int(v) for v in sys.argv[2:6])
    shot_width, shot_height, expected = png_rows(shot)
    if (shot_width, shot_height) != (width, height):
        print(f"window_matches_shot: the window is {width}x{height}, the shot {shot_width}x{shot_height}")
        return 1
    shown = screen_rows(screen, x, y, width, height)
    differ = 0
    for row in range(from_row, height):
        a, b = shown[row], expected[row]
        for i in range(0, width * 3, 3):
            if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > TOLERANCE:
                differ += 1
    compared = width * (height - from_row)
    share = differ / compared
    print(f"window_matches_shot: {differ} of {compared} pixels differ by more than {TOLERANCE} "
          f"({share * 100:.3f} %, at most {MAX_SHARE * 100:.1f} %)")
    return 0 if share <= MAX_SHARE else 1


if __name__ == "__main__":
    sys.exit(main())
