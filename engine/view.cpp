/*
 * Maps between surface pixels, view points (y down) and GL points (y up). The design area is
 * scaled evenly to fit the frame and centred in it, and the frame may be narrower than the
 * surface. Scale, viewport and bounds are derived from the stored sizes on each call, so they
 * can't go stale; setters that change a size mark the screen dirty.
 */
#include "engine/view.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"

namespace engine {

View::View(std::string name, Size surfaceSize)
    : name_(std::move(name)), surfaceSize_(surfaceSize) {}

void View::setSurfaceSize(float width, float height) {
    surfaceSize_ = Size(width, height);
    Context::markScreenDirty();
}

void View::setWidestFrame(float widthOverHeight) {
    // Zero or less lifts the limit.
    widestFrame_ = widthOverHeight > 0.0f ? widthOverHeight : 0.0f;
    Context::markScreenDirty();
}

bool View::isFrameNarrowed() const {
    // Rounds exactly as getFrameRect() does, so a frame that rounds to the full surface width
    // doesn't count as narrowed.
    return widestFrame_ > 0.0f && surfaceSize_.height > 0.0f &&
           std::round(surfaceSize_.height * widestFrame_) < surfaceSize_.width;
}

Rect View::getFrameRect() const {
    if (!isFrameNarrowed()) {
        return Rect(Vec2::ZERO, surfaceSize_);
    }
    const float width = std::round(surfaceSize_.height * widestFrame_);
    // A 2401 x 1000 surface with a limit of 2 gives a frame 2000 wide at floor(200.5) = 200: whole
    // pixels, with the odd one left on the right.
    return Rect(std::floor((surfaceSize_.width - width) * 0.5f), 0.0f, width, surfaceSize_.height);
}

void View::setDesignResolutionSize(float width, float height, Policy) {
    // A size that isn't positive is ignored and the previous design stays. The policy argument has
    // no effect.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    designSize_ = Size(width, height);
    hasDesign_ = true;
    Context::markScreenDirty();
}

Size View::getDesignResolutionSize() const {
    return hasDesign_ ? designSize_ : getFrameSize();
}

float View::getScale() const {
    const Size design = getDesignResolutionSize();
    if (design.width <= 0.0f || design.height <= 0.0f) {
        return 1.0f;
    }
    const Size frame = getFrameSize();
    // The smaller ratio lets the whole design fit: 1000 x 500 in a 2000 x 1500 frame gives min(2,
    // 3) = 2, and getViewport() then leaves 250 pixels above and below.
    return std::min(frame.width / design.width, frame.height / design.height);
}

Rect View::getViewport() const {
    const Size design = getDesignResolutionSize();
    const Rect frame = getFrameRect();
    const float scale = getScale();
    const float w = design.width * scale;
    const float h = design.height * scale;
    return Rect(frame.minX() + (frame.size.width - w) * 0.5f,
                frame.minY() + (frame.size.height - h) * 0.5f, w, h);
}

Rect View::pixelsToDesign(const Rect& pixels) const {
    // The y axis flips, so the lower pixel edge, maxY, becomes the GL bottom; taking minY would
    // make the height negative. In that 2000 x 1500 frame, pixel rows 1500 and 0 become GL -125
    // and 625, past the design's 0 to 500.
    const Vec2 bottomLeft = convertToGL(pixelToView(Vec2(pixels.minX(), pixels.maxY())));
    const Vec2 topRight = convertToGL(pixelToView(Vec2(pixels.maxX(), pixels.minY())));
    return Rect(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y);
}

Rect View::getSurfaceBounds() const {
    return pixelsToDesign(Rect(Vec2::ZERO, surfaceSize_));
}

Rect View::getFrameBounds() const {
    return pixelsToDesign(getFrameRect());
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
    // Undoes pixelToView() followed by convertToGL(), so the flip comes before the scaling.
    const Vec2 inView = convertToUI(gl);
    const Rect viewport = getViewport();
    const float scale = getScale();
    return Vec2(viewport.origin.x + inView.x * scale, viewport.origin.y + inView.y * scale);
}

}  // namespace engine
