/*
 * Appends drawing commands to a list in call order. The quad, rectangle and text commands share
 * addShape for kind, node, colour and corners and then fill in their own fields, while clip
 * commands are appended directly. Node and texture pointers are stored as given, with no ownership
 * taken.
 */
#include "engine/draw_list.h"

namespace engine {

void DrawList::corners(const Affine& transform, const Rect& rect, Vec2 (&out)[4]) {
    out[0] = transform.apply(Vec2(rect.minX(), rect.minY()));
    out[1] = transform.apply(Vec2(rect.maxX(), rect.minY()));
    out[2] = transform.apply(Vec2(rect.maxX(), rect.maxY()));
    out[3] = transform.apply(Vec2(rect.minX(), rect.maxY()));
}

// The returned reference points into commands_ and holds only until the next append, so callers
// fill it in at once.
DrawCommand& DrawList::addShape(DrawCommand::Kind kind, const Node* node, const Vec2 (&corners)[4],
                                Color4 color) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = kind;
    c.node = node;
    c.color = color;
    for (int i = 0; i < 4; ++i) {
        c.corners[i] = corners[i];
    }
    return c;
}

void DrawList::addQuad(const Node* node, const Texture* texture, const Rect& source, bool rotated,
                       const Vec2 (&corners)[4], Color4 color) {
    DrawCommand& c = addShape(DrawCommand::Kind::Quad, node, corners, color);
    c.texture = texture;
    c.source = source;
    c.rotated = rotated;
    // Texture coordinates in pixels, origin top left of the texture.
    const float l = source.minX(), r = source.maxX(), t = source.minY(), b = source.maxY();
    if (!rotated) {
        // Corners start at the bottom left with y up, but texture y grows downwards, so the bottom
        // corners take b. With l = 10, r = 40, t = 20, b = 60 the result is (10, 60), (40, 60),
        // (40, 20), (10, 20).
        c.texCoords[0] = Vec2(l, b);
        c.texCoords[1] = Vec2(r, b);
        c.texCoords[2] = Vec2(r, t);
        c.texCoords[3] = Vec2(l, t);
    } else {
        // The picture is stored turned 90 degrees clockwise: its left edge lies along the
        // region's top edge, its bottom edge along the region's left edge.
        c.texCoords[0] = Vec2(l, t);
        c.texCoords[1] = Vec2(l, b);
        c.texCoords[2] = Vec2(r, b);
        c.texCoords[3] = Vec2(r, t);
    }
}

void DrawList::addRect(const Node* node, const Vec2 (&corners)[4], Color4 color) {
    addShape(DrawCommand::Kind::FillRect, node, corners, color);
}

void DrawList::addText(const Node* node, const std::string& text, const std::string& font,
                       float fontSize, const Vec2 (&corners)[4], Color4 color) {
    DrawCommand& c = addShape(DrawCommand::Kind::Text, node, corners, color);
    c.text = text;
    c.font = font;
    c.fontSize = fontSize;
}

// The clip is stored without any transform, and nothing here checks that each push has its pop.
void DrawList::pushClip(const Node* node, const Rect& clip) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::PushClip;
    c.node = node;
    c.clip = clip;
}

void DrawList::popClip(const Node* node) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::PopClip;
    c.node = node;
}

}  // namespace engine
