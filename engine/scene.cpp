#include "engine/scene.h"

#include "engine/context.h"

namespace engine {

Scene* Scene::create() {
    return createNode<Scene>();
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    if (Context* context = Context::currentOrNull()) {
        setContentSize(context->visibleSize());
    }
    return true;
}

}  // namespace engine
