/*
 * Solves the affine map from pixels to texels out of three matching corners, then classifies it
 * and turns regions into whole pixels. The map and its sampled region come from set(); the pixel
 * ranges and offsets of a translation mean something only once isTranslation() holds.
 */
#include "engine/texel_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Mapping coefficients closer than this to 0 or 1 count as exact.
constexpr float kExact = 1e-4f;

}  // namespace

bool TexelMapping::set(const Vec2 (&dst)[4], const Vec2 (&tex)[4], int width, int height) {
    // texel = t0 + T P^-1 (pixel - p0), with P the pixel edges and T the texel edges.
    float p00 = dst[1].x - dst[0].x, p01 = dst[3].x - dst[0].x;
    float p10 = dst[1].y - dst[0].y, p11 = dst[3].y - dst[0].y;
    float det = p00 * p11 - p01 * p10;
    // det is the signed area of the pixel parallelogram, and the inverse divides by it. Leaving
    // here keeps the old fields, while a false from the last line has already overwritten them.
    if (std::fabs(det) < 1e-6f) {
        return false;
    }
    float i00 = p11 / det, i01 = -p01 / det, i10 = -p10 / det, i11 = p00 / det;
    float t00 = tex[1].x - tex[0].x, t01 = tex[3].x - tex[0].x;
    float t10 = tex[1].y - tex[0].y, t11 = tex[3].y - tex[0].y;
    ia = t00 * i00 + t01 * i10;
    ic = t00 * i01 + t01 * i11;
    ib = t10 * i00 + t11 * i10;
    id = t10 * i01 + t11 * i11;
    // Chosen so that dst[0] lands on tex[0]: 64 texels drawn unscaled from pixel 10 give tx = -10.
    tx = tex[0].x - ia * dst[0].x - ic * dst[0].y;
    ty = tex[0].y - ib * dst[0].x - id * dst[0].y;
    // Cut to the picture; a region wholly outside it ends with u1 <= u0 and is refused.
    u0 = std::max(0.0f, std::min({tex[0].x, tex[1].x, tex[3].x}));
    u1 = std::min(static_cast<float>(width), std::max({tex[0].x, tex[1].x, tex[3].x}));
    v0 = std::max(0.0f, std::min({tex[0].y, tex[1].y, tex[3].y}));
    v1 = std::min(static_cast<float>(height), std::max({tex[0].y, tex[1].y, tex[3].y}));
    return u1 > u0 && v1 > v0;
}

bool TexelMapping::hasNoShear() const {
    return std::fabs(ib) < kExact && std::fabs(ic) < kExact;
}

// u then follows only Y and v only X, as after a quarter turn.
bool TexelMapping::isSwapped() const {
    return std::fabs(ia) < kExact && std::fabs(id) < kExact;
}

bool TexelMapping::isTranslation() const {
    return hasNoShear() && std::fabs(ia - 1) < kExact && std::fabs(id - 1) < kExact;
}

int TexelMapping::offsetX() const {
    // The floor must precede the cast, which truncates towards zero: for tx = -10.4 it gives -10,
    // not -9.
    return static_cast<int>(std::floor(0.5f + tx));
}

int TexelMapping::offsetY() const {
    return static_cast<int>(std::floor(0.5f + ty));
}

PixelRect TexelMapping::translatedPixels(const PixelRect& bounds) const {
    // Pixel x samples u = x + 0.5 + tx. With tx = -10 and texels 0 to 64, the bounds are ceil(9.5)
    // = 10 and ceil(73.5) = 74, the first pixel past the end.
    PixelRect inside{
        static_cast<int>(std::ceil(u0 - 0.5f - tx)), static_cast<int>(std::ceil(v0 - 0.5f - ty)),
        static_cast<int>(std::ceil(u1 - 0.5f - tx)), static_cast<int>(std::ceil(v1 - 0.5f - ty))};
    return bounds.intersect(inside);
}

PixelRect TexelMapping::centresInside(const Vec2 (&dst)[4]) {
    float minX = dst[0].x, maxX = dst[0].x, minY = dst[0].y, maxY = dst[0].y;
    for (const Vec2& p : dst) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A centre on the lower edge counts and one on the upper edge does not, so boxes sharing an
    // edge never both take a pixel.
    return {static_cast<int>(std::ceil(minX - 0.5f)), static_cast<int>(std::ceil(minY - 0.5f)),
            static_cast<int>(std::ceil(maxX - 0.5f)), static_cast<int>(std::ceil(maxY - 0.5f))};
}

}  // namespace engine
