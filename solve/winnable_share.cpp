/*
 * Estimates a proportion with an interval that stays useful for small counts and for shares near 0
 * or 1.
 */
#include "solve/winnable_share.h"

#include <algorithm>
#include <cmath>

namespace klondike::solve {

namespace {

// The normal quantile of a two-sided 95 % interval.
constexpr double kZ95 = 1.959963984540054;

}  // namespace

WinnableShare winnableShare(uint64_t won, uint64_t deals) {
    if (deals == 0) {
        return {};
    }
    const double n = static_cast<double>(deals);
    const double p = static_cast<double>(won) / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    // For 0 of 10, centre and half are both about 0.139, giving 0 to 0.277; the clamps catch
    // rounding.
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace klondike::solve
