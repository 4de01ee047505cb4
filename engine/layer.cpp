#include "engine/layer.h"

#include "engine/context.h"

namespace engine {

Layer* Layer::create() {
    return createNode<Layer>();
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    if (Context* context = Context::currentOrNull()) {
        setContentSize(context->visibleSize());
    }
    return true;
}

}  // namespace engine
