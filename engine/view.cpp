/*
 * Maps between surface pixels and design units. Scale and viewport are recomputed from the two
 * sizes on each call, so nothing cached can go stale when either changes. Incoming points go
 * through pixelToView and then convertToGL; designToPixel runs the same path backwards.
 */
#include "engine/view.h"

#include <algorithm>

#include "engine/context.h"

namespace engine {

View::View(std::string name, Size frameSize) : name_(std::move(name)), frameSize_(frameSize) {}

void View::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    Context::markScreenDirty();
}

void View::setDesignResolutionSize(float width, float height, Policy) {
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    designSize_ = Size(width, height);
    hasDesign_ = true;
    Context::markScreenDirty();
}

Size View::getDesignResolutionSize() const {
    return hasDesign_ ? designSize_ : frameSize_;
}

float View::getScale() const {
    const Size design = getDesignResolutionSize();
    if (design.width <= 0.0f || design.height <= 0.0f) {
        return 1.0f;
    }
    // The smaller ratio lets both sides fit: a 640 x 1136 frame with a 320 x 480 design gives
    // min(2, 2.37) = 2.
    return std::min(frameSize_.width / design.width, frameSize_.height / design.height);
}

Rect View::getViewport() const {
    const Size design = getDesignResolutionSize();
    const float scale = getScale();
    const float w = design.width * scale;
    const float h = design.height * scale;
    // Half of the unused space goes on each side; in that example the viewport is 640 x 960,
    // starting at y = 88.
    return Rect((frameSize_.width - w) * 0.5f, (frameSize_.height - h) * 0.5f, w, h);
}

Vec2 View::pixelToView(Vec2 pixel) const {
    const Rect viewport = getViewport();
    const float scale = getScale();
    return Vec2((pixel.x - viewport.origin.x) / scale, (pixel.y - viewport.origin.y) / scale);
}

Vec2 View::convertToGL(Vec2 inView) const {
    return Vec2(inView.x, getDesignResolutionSize().height - inView.y);
}

Vec2 View::convertToUI(Vec2 gl) const {
    return Vec2(gl.x, getDesignResolutionSize().height - gl.y);
}

Vec2 View::designToPixel(Vec2 gl) const {
    const Vec2 inView = convertToUI(gl);
    const Rect viewport = getViewport();
    const float scale = getScale();
    return Vec2(viewport.origin.x + inView.x * scale, viewport.origin.y + inView.y * scale);
}

}  // namespace engine
