/*
 * Builds a filled rectangle node and emits it as a single fill command. Both create overloads and
 * init end in the three-argument initWithColor, which stores colour, opacity and size in the
 * inherited node state. When drawing, the size is read back from the node, but colour and opacity
 * come from the DrawState passed in.
 */
#include "engine/color_layer.h"

#include "engine/context.h"
#include "engine/draw_list.h"

namespace engine {

ColorLayer* ColorLayer::create(Color4 color) {
    auto* layer = new ColorLayer();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ColorLayer* ColorLayer::create(Color4 color, float width, float height) {
    auto* layer = new ColorLayer();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ColorLayer::init() {
    return initWithColor(Color4(0, 0, 0, 0));
}

bool ColorLayer::initWithColor(Color4 color) {
    // The size is read once, here. With no current context or no view it is 0 x 0, and draw emits
    // nothing for such a layer.
    const Size size = Context::currentOrNull() ? ctx().visibleSize() : Size::ZERO;
    return initWithColor(color, size.width, size.height);
}

bool ColorLayer::initWithColor(Color4 color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(DrawList& list, const DrawState& state) {
    const Size size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f || state.opacity == 0) {
        return;
    }
    Vec2 corners[4];
    DrawList::corners(state.transform, Rect(Vec2::ZERO, size), corners);
    list.addRect(this, corners, Color4(state.color, state.opacity));
}

}  // namespace engine
