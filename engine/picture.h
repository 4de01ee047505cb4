#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

// Rectangles of texels {x0, y0, x1, y1} (x1, y1 exclusive) that are all fully opaque inside a
// region of a picture: a wide band and a tall band through the region's centre (for a card with
// rounded corners, everything but the corners).
struct OpaqueBands {
    int count = 0;
    std::array<std::array<int, 4>, 2> rects{};
};

// Decoded pixels kept by the picture store and drawn by the renderers: premultiplied 0xAARRGGBB,
// row after row. They are held in pixels, or (read only) in a mapping of a file of the picture disk
// cache.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // The scale the pixels were resampled by from the file (texel coordinates of the file are
    // multiplied by it).
    float scale = 1.0f;

    // Mapped pixels instead of pixels (null: none), and what keeps their mapping alive.
    const uint32_t* mapped = nullptr;
    std::shared_ptr<const void> mapping;

    // Opaque bands by region, filled on demand by opaqueBands().
    mutable std::map<std::array<int, 4>, OpaqueBands> bands;

    // The width x height pixels, wherever they are held.
    const uint32_t* data() const { return mapped != nullptr ? mapped : pixels.data(); }
    uint32_t at(int x, int y) const { return data()[static_cast<size_t>(y) * width + x]; }
    bool empty() const { return mapped == nullptr && pixels.empty(); }
};

// Lets the pages of mapped pixels go from the process's memory once another copy serves (the
// GPU's): they stay in the system's page cache and are read in again if the pixels are used
// again. Pixels held in memory are kept.
void releaseMappedPages(const Picture& picture);

// The opaque bands of the region x0 <= x < x1, y0 <= y < y1 (computed once, then cached).
const OpaqueBands& opaqueBands(const Picture& picture, int x0, int y0, int x1, int y1);

// Premultiplies straight-alpha 0xAARRGGBB pixels in place.
void premultiply(std::vector<uint32_t>& pixels);

// Resamples by factor with a tent filter (area-averaging when shrinking), so that a texel
// coordinate u of the source becomes u * factor. The result is ceil(size * factor) pixels.
Picture resample(const Picture& source, float factor);

}  // namespace engine
