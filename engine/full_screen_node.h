#pragma once

#include "engine/node.h"

namespace engine {

// What scenes and layers have in common: a node whose content size is the visible size at init
// and whose position places its bottom-left corner (it ignores the anchor for positioning).
class FullScreenNode : public Node {
  public:
    FullScreenNode();
    bool init() override;
};

}  // namespace engine
