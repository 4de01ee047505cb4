#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;
struct Texture;

// One drawing instruction. Corner points are in design units (GL: origin bottom left, y up), in
// the order bottom-left, bottom-right, top-right, top-left of the node's own content (after
// rotation and scale they need not be axis aligned).
struct DrawCommand {
    enum class Kind {
        Quad,      // texture region mapped onto the corners, modulated by color
        FillRect,  // the corners filled with color
        Text,      // text in font at fontSize (design units), fitted to the corners, in color
        PushClip,  // from here on draw only inside clip (design units, axis aligned)
        PopClip,   // undoes the last PushClip
    };
    Kind kind = Kind::Quad;
    Vec2 corners[4];
    // Colour and opacity after the cascade down the tree.
    Color4 color;
    // Quad: the texture and its region in pixels (origin top left of the picture). When rotated
    // the region holds the picture turned 90 degrees clockwise (source is the region as stored).
    const Texture* texture = nullptr;
    Rect source;
    bool rotated = false;
    // Quad: texture coordinates in pixels for each corner (same order as corners).
    Vec2 texCoords[4];
    // Text.
    std::string text;
    std::string font;
    float fontSize = 0.0f;
    // PushClip.
    Rect clip;
    // The node that produced the command (for tests and tools).
    const Node* node = nullptr;
};

// The commands of one frame in drawing order (back to front).
class DrawList {
  public:
    void clear() { commands_.clear(); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }

    // A textured quad; texCoords are derived from source and rotated.
    void addQuad(const Node* node, const Texture* texture, const Rect& source, bool rotated,
                 const Vec2 (&corners)[4], Color4 color);
    void addRect(const Node* node, const Vec2 (&corners)[4], Color4 color);
    void addText(const Node* node, const std::string& text, const std::string& font, float fontSize,
                 const Vec2 (&corners)[4], Color4 color);
    void pushClip(const Node* node, const Rect& clip);
    void popClip(const Node* node);

    // The corners of rect (local units) under transform, in DrawCommand order.
    static void corners(const Affine& transform, const Rect& rect, Vec2 (&out)[4]);

  private:
    // A new command of kind with what every drawn shape has.
    DrawCommand& addShape(DrawCommand::Kind kind, const Node* node, const Vec2 (&corners)[4],
                          Color4 color);

    std::vector<DrawCommand> commands_;
};

}  // namespace engine
