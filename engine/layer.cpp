/*
 * Builds layers with createNode, the helper that Node::create also uses.
 */
#include "engine/layer.h"

namespace engine {

Layer* Layer::create() {
    return createNode<Layer>();
}

}  // namespace engine
