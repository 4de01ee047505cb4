/*
 * Turns design positions into target pixels in two steps, first through the view, then through the
 * surface scale and offset. Clips and command corners share that path, so they line up. The two
 * static helpers start from corners already in pixels and work out a picture's scale or a label's
 * final place.
 */
#include "engine/pixel_mapping.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/draw_list.h"
#include "engine/view.h"

namespace engine {

namespace {

// Axis-aligned means an edge leans less than this many pixels.
constexpr float kStraight = 1e-3f;

}  // namespace

void PixelMapping::setSurfaceTransform(float scale, Vec2 offset) {
    surfaceScale_ = scale;
    surfaceOffset_ = offset;
}

const View* PixelMapping::view() const {
    if (view_ != nullptr) {
        return view_;
    }
    Context* context = Context::currentOrNull();
    return context != nullptr ? context->view() : nullptr;
}

float PixelMapping::pixelsPerUnit() const {
    const View* v = view();
    return (v != nullptr ? v->getScale() : 1.0f) * surfaceScale_;
}

Vec2 PixelMapping::toPixel(Vec2 design) const {
    const View* v = view();
    // Without a view only y flips: at target height 600, design (50, 100) becomes (50, 500), which
    // scale 2 and offset (10, 20) take to (110, 1020).
    Vec2 frame = v != nullptr ? v->designToPixel(design)
                              : Vec2(design.x, static_cast<float>(targetHeight_) - design.y);
    return surfaceOffset_ + frame * surfaceScale_;
}

PixelRect PixelMapping::clipPixels(const Rect& clip) const {
    // Pixel y can run against design y, so min and max put the mapped corners back in order.
    Vec2 a = toPixel(Vec2(clip.minX(), clip.minY()));
    Vec2 b = toPixel(Vec2(clip.maxX(), clip.maxY()));
    return {static_cast<int>(std::lround(std::min(a.x, b.x))),
            static_cast<int>(std::lround(std::min(a.y, b.y))),
            static_cast<int>(std::lround(std::max(a.x, b.x))),
            static_cast<int>(std::lround(std::max(a.y, b.y)))};
}

void PixelMapping::corners(const DrawCommand& command, Vec2 (&out)[4]) const {
    for (int i = 0; i < 4; ++i) {
        out[i] = toPixel(command.corners[i]);
    }
}

float PixelMapping::pictureScale(const DrawCommand& command, const Vec2 (&px)[4]) {
    // Corners 1 and 3 both adjoin corner 0, giving one ratio per edge: 150 pixels over 100 texels
    // is 1.5.
    auto ratio = [&](int corner) {
        float texels = (command.texCoords[corner] - command.texCoords[0]).length();
        return texels > 0 ? (px[corner] - px[0]).length() / texels : 0.0f;
    };
    return std::round(std::max(ratio(1), ratio(3)) * 1e6f) / 1e6f;
}

void PixelMapping::placeLabel(const Vec2 (&px)[4], float w, float h, Vec2 (&out)[4]) {
    Vec2 across = px[1] - px[0], up = px[3] - px[0];
    bool upright =
        std::fabs(across.y) < kStraight && std::fabs(up.x) < kStraight && across.x > 0 && up.y < 0;
    // For w = 100, a box 105 pixels wide keeps the label unscaled; one of 110 stretches it.
    if (upright && std::fabs(across.x / w - 1) < kLabelFit &&
        std::fabs(-up.y / h - 1) < kLabelFit) {
        Vec2 centre = (px[0] + px[2]) * 0.5f;
        // Only one corner is rounded and the others are offset from it, so the size stays exactly
        // w x h.
        float x0 = std::round(centre.x - w * 0.5f), y0 = std::round(centre.y - h * 0.5f);
        out[0] = {x0, y0 + h};
        out[1] = {x0 + w, y0 + h};
        out[2] = {x0 + w, y0};
        out[3] = {x0, y0};
        return;
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = px[i];
    }
}

}  // namespace engine
