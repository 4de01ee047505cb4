#pragma once

#include "engine/full_screen_node.h"

namespace engine {

// The root of what the stage shows: content size = visible size, ignores the anchor.
class Scene : public FullScreenNode {
  public:
    static Scene* create();
    const char* kindName() const override { return "scene"; }
};

}  // namespace engine
