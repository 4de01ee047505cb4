#pragma once

#include <cstdint>

namespace klondike::solve {

// A share of deals with its 95 % interval (Wilson's score interval), all from 0 to 1.
struct WinnableShare {
    double share = 0;
    double low = 0;
    double high = 0;
};

// `won` of `deals` deals.
WinnableShare winnableShare(uint64_t won, uint64_t deals);

}  // namespace klondike::solve
