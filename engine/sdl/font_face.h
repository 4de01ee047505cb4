#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One font file face as fontconfig names it.
struct FontFace {
    std::string file;    // path of the font file
    int index = 0;       // face inside a collection (.ttc)
    std::string family;  // family name of the face
};

// The characters a face covers: sorted, disjoint ranges of code points, first and last
// included.
using Coverage = std::vector<std::array<uint32_t, 2>>;

// Whether the ranges hold code point cp.
inline bool hasCodePoint(const Coverage& coverage, uint32_t cp) {
    auto after = std::upper_bound(
        coverage.begin(), coverage.end(), cp,
        [](uint32_t c, const std::array<uint32_t, 2>& range) { return c < range[0]; });
    return after != coverage.begin() && cp <= (after - 1)->at(1);
}

}  // namespace engine
