#pragma once

#include <algorithm>

#include "engine/geometry.h"

namespace engine {

struct DrawCommand;
class View;

// A rectangle of whole pixels, x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
    PixelRect intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool contains(const PixelRect& o) const {
        return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
    }
};

// Where design units land in a renderer's target: through the view to frame pixels, then
// through the surface transform (where the frame sits in the target, and how big). Pixels have
// their origin at the top left, y down. Both renderers place what they draw with it, so that
// they agree to the pixel.
class PixelMapping {
  public:
    // The view that maps design units to frame pixels (null: the current context's view).
    void setView(const View* view) { view_ = view; }
    // Target pixel = offset + scale x frame pixel (default: the identity).
    void setSurfaceTransform(float scale, Vec2 offset);
    // The target's height in pixels (used without a view: design units are pixels, y up).
    void setTargetHeight(int height) { targetHeight_ = height; }

    // Target pixels per design unit.
    float pixelsPerUnit() const;
    Vec2 toPixel(Vec2 design) const;
    // A clip rectangle (design units) in target pixels, its edges rounded to the nearest.
    PixelRect clipPixels(const Rect& clip) const;
    // The four corners of a command in target pixels.
    void corners(const DrawCommand& command, Vec2 (&out)[4]) const;

    // Target pixels per file pixel of a quad's picture (the larger along its two edges, for a
    // squeezed card), rounded to a millionth so that float noise makes no new size; 0 when the
    // quad shows no texels.
    static float pictureScale(const DrawCommand& command, const Vec2 (&pixels)[4]);
    // A label of w x h pixels fitted to the pixel corners of its box: placed pixel for pixel,
    // centred on the box, when the box is upright and within a few percent of the label's
    // size (the sharpest result); otherwise stretched onto the corners.
    static void placeLabel(const Vec2 (&box)[4], float w, float h, Vec2 (&out)[4]);
    // A label within this fraction of its rendered size is placed pixel for pixel.
    static constexpr float kLabelFit = 0.08f;

  private:
    const View* view() const;

    const View* view_ = nullptr;
    float surfaceScale_ = 1.0f;
    Vec2 surfaceOffset_;
    int targetHeight_ = 0;
};

}  // namespace engine
