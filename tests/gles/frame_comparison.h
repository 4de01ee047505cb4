#pragma once

#include <cstdint>
#include <string>

#include "engine/picture.h"

namespace klondike::tests {

// How two frames of the same screen differ, pixel by pixel.
struct FrameDifference {
    bool sameSize = false;
    uint64_t pixels = 0;
    // Pixels whose largest channel difference is above the tolerance, and the largest of all.
    uint64_t beyond = 0;
    int largest = 0;

    double beyondShare() const { return pixels > 0 ? static_cast<double>(beyond) / pixels : 1.0; }
};

// Compares the RGB of two pictures with a per-channel tolerance.
FrameDifference compareFrames(const engine::Picture& a, const engine::Picture& b, int tolerance);

// A picture of where they differ: a dimmed copy of a, with the pixels beyond the tolerance in
// red (brighter for larger differences).
engine::Picture differenceImage(const engine::Picture& a, const engine::Picture& b, int tolerance);

}  // namespace klondike::tests
