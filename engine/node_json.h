#pragma once

#include <string>

namespace engine {

class Node;

// The node tree as JSON for the desktop host's `tree` command: {"kind", "tag", "z", "x", "y",
// "anchor", "size", "scale", "rotation", "opacity", "color", "visible", "picture", "text",
// "children"}, children in drawing order.
class NodeJson {
  public:
    static std::string describe(const Node& node);
};

}  // namespace engine
