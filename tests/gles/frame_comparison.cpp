/*
 * Compares two pictures by the largest difference in red, green or blue at each pixel; alpha takes
 * no part. compareFrames counts the pixels past the tolerance, and differenceImage paints them.
 * Both take the difference from channelDifference, so they agree wherever the pictures overlap.
 */
#include "tests/gles/frame_comparison.h"

#include <algorithm>
#include <cstdlib>

namespace klondike::tests {

namespace {

// For example, 0x102030 against 0x132130 gives 3, from red.
int channelDifference(uint32_t p, uint32_t q) {
    int most = 0;
    for (int shift : {16, 8, 0}) {
        most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xff) -
                                       static_cast<int>((q >> shift) & 0xff)));
    }
    return most;
}

}  // namespace

FrameDifference compareFrames(const engine::Picture& a, const engine::Picture& b, int tolerance) {
    FrameDifference d;
    d.sameSize = a.width == b.width && a.height == b.height;
    // Here pixels stays 0, so beyondShare() gives 1.0, a full mismatch.
    if (!d.sameSize) {
        return d;
    }
    d.pixels = static_cast<uint64_t>(a.width) * static_cast<uint64_t>(a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const int diff = channelDifference(a.at(x, y), b.at(x, y));
            d.largest = std::max(d.largest, diff);
            if (diff > tolerance) {
                ++d.beyond;
            }
        }
    }
    return d;
}

engine::Picture differenceImage(const engine::Picture& a, const engine::Picture& b, int tolerance) {
    engine::Picture out;
    out.width = a.width;
    out.height = a.height;
    out.pixels.resize(static_cast<size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.at(x, y);
            const bool inside = x < b.width && y < b.height;
            // A pixel outside b counts as 255, so it turns red at any lower tolerance.
            const int diff = inside ? channelDifference(p, b.at(x, y)) : 255;
            uint32_t value;
            if (diff > tolerance) {
                // Starting at 128 keeps small differences visible: 4 gives 132, and 127 or more
                // gives 255.
                const auto red = static_cast<uint32_t>(std::min(255, 128 + diff));
                value = 0xff000000u | (red << 16);
            } else {
                // The sum over 9 is a third of the average: white gives 765 / 9 = 85.
                const uint32_t grey = (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 9;
                value = 0xff000000u | (grey << 16) | (grey << 8) | grey;
            }
            out.pixels[static_cast<size_t>(y) * a.width + x] = value;
        }
    }
    return out;
}

}  // namespace klondike::tests
