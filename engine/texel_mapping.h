#pragma once

#include "engine/geometry.h"
#include "engine/pixel_mapping.h"

namespace engine {

// How a picture drawn onto a parallelogram of target pixels is sampled: the affine map from a
// pixel centre (X, Y) to texel coordinates, u = ia X + ic Y + tx, v = ib X + id Y + ty, and the
// texels that may be sampled. Both renderers take it from here, so that they pick the same
// texel for a pixel and the same pixels for a picture.
struct TexelMapping {
    float ia = 1, ib = 0, ic = 0, id = 1, tx = 0, ty = 0;
    // The texels that may be sampled (continuous bounds).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;

    // Maps texels tex[0], tex[1], tex[3] (of a width x height picture) onto the pixel corners
    // dst[0], dst[1], dst[3]; false when the corners or the texels enclose nothing.
    bool set(const Vec2 (&dst)[4], const Vec2 (&tex)[4], int width, int height);

    // The picture moves without scaling or turning: pixel (x, y) shows texel (x + offsetX(),
    // y + offsetY()).
    bool isTranslation() const;
    bool hasNoShear() const;
    bool isSwapped() const;
    int offsetX() const;
    int offsetY() const;
    // For a translation: the pixels of bounds whose texel lies in the sampled region.
    PixelRect translatedPixels(const PixelRect& bounds) const;

    // The pixels whose centre lies inside the box around the corners.
    static PixelRect centresInside(const Vec2 (&dst)[4]);
};

}  // namespace engine
