/*
 * Creates the message layer at the visible size; create() passes it to autorelease only once
 * init() succeeds, and otherwise deletes it and returns nullptr.
 */
#include "game/overlays/game_object.h"

#include "engine/context.h"

namespace klondike {

GameObject* GameObject::create() {
    auto* layer = new GameObject();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GameObject::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setContentSize(engine::ctx().visibleSize());
    serifNum = 0;
    return true;
}

}  // namespace klondike
