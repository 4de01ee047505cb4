/*
 * Gives a layer its white background and its touch and key listeners, and decides whether a touch
 * hits the bar's close area. The hit test finds the bar by kTag among the layer's children, so a
 * screen must add its picture under that tag before touches can close it.
 */
#include "game/menus/title_bar.h"

#include "engine/context.h"
#include "engine/key_listener.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "engine/touch_listener.h"
#include "engine/view.h"

namespace klondike::title_bar {

namespace {

constexpr engine::Color4 kWhite{255, 255, 255, 255};

}  // namespace

bool touchCloses(const engine::Node& layer, const engine::Touch& touch) {
    engine::log("touch_began_called");
    const engine::View* view = engine::ctx().view();
    // Touch positions from the view are converted to GL coordinates so that they can be compared
    // with the bar's bounding box.
    const engine::Vec2 point =
        view != nullptr ? view->convertToGL(touch.getLocationInView()) : touch.getLocation();
    const engine::Node* bar = layer.getChildByTag(kTag);
    if (bar == nullptr) {
        engine::log("bar_not_found");
        return false;
    }
    if (!bar->getBoundingBox().containsPoint(point)) {
        engine::log("touch_pos_error");
        return false;
    }
    // The limit is a fixed x, not derived from the bar's width: on the bar, 160 closes and 159
    // does not.
    return point.x >= kCloseMinX;
}

bool initScreen(engine::ColorLayer& layer,
                std::function<bool(engine::Touch*, engine::Event*)> onTouchBegan,
                std::function<void(engine::KeyCode, engine::Event*)> onKeyReleased) {
    if (!layer.initWithColor(kWhite)) {
        return false;
    }
    auto* touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = std::move(onTouchBegan);
    engine::ctx().events().addListener(touchListener, &layer);
    auto* keyListener = engine::KeyListener::create();
    keyListener->onKeyReleased = std::move(onKeyReleased);
    engine::ctx().events().addListener(keyListener, &layer);
    return true;
}

}  // namespace klondike::title_bar
