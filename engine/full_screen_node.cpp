/*
 * Sizes a node to the context's visible area during init; without a current context, the size
 * stays as Node::init left it.
 */
#include "engine/full_screen_node.h"

#include "engine/context.h"

namespace engine {

FullScreenNode::FullScreenNode() {
    setIgnoreAnchorPointForPosition(true);
}

bool FullScreenNode::init() {
    if (!Node::init()) {
        return false;
    }
    if (Context* context = Context::currentOrNull()) {
        setContentSize(context->visibleSize());
    }
    return true;
}

}  // namespace engine
