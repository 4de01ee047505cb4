#pragma once

#include "engine/node.h"

namespace engine {

// The root of what the stage shows: content size = visible size, ignores the anchor.
class Scene : public Node {
  public:
    static Scene* create();
    Scene();
    bool init() override;
    const char* kindName() const override { return "scene"; }
};

}  // namespace engine
