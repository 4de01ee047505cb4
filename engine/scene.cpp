/*
 * Makes scenes that the release pool frees unless something retains them.
 */
#include "engine/scene.h"

namespace engine {

Scene* Scene::create() {
    return createNode<Scene>();
}

}  // namespace engine
