#pragma once

#include "engine/full_screen_node.h"

namespace engine {

// A full-screen node: its content size is the visible size at init, and its position places its
// bottom-left corner (it ignores the anchor for positioning).
class Layer : public FullScreenNode {
  public:
    static Layer* create();
    const char* kindName() const override { return "layer"; }
};

}  // namespace engine
