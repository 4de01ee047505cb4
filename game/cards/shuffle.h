#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace klondike {

// The shuffle of the deal: the picture numbers 1..count, each step taking the element at
// (a uniform 32-bit draw mod the numbers left) out of the ordered list. `draw` gives the numbers;
// the deal and the numbered deals share this, so that one stream of numbers is one deal.
template <typename Draw>
void shufflePictures(int count, int* out, Draw&& draw) {
    std::vector<int> numbers;
    numbers.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
        numbers.push_back(n);
    }
    for (int k = 0; k < count; ++k) {
        const uint32_t r = draw();
        const size_t j = r % numbers.size();
        out[k] = numbers[j];
        numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

}  // namespace klondike
