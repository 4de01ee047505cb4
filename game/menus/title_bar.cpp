#include "game/menus/title_bar.h"

#include "engine/context.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "engine/view.h"

namespace klondike::title_bar {

bool touchCloses(const engine::Node& layer, const engine::Touch& touch) {
    engine::log("touch_began_called");
    const engine::View* view = engine::ctx().view();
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
    return point.x >= kCloseMinX;
}

}  // namespace klondike::title_bar
