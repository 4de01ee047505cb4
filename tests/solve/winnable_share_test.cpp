/*
 * Checks winnableShare against worked values of the Wilson interval, including the ends where no
 * deal or every deal is won, and with no deals at all.
 */
#include "solve/winnable_share.h"

#include <gtest/gtest.h>

namespace klondike::solve {
namespace {

TEST(WinnableShareTest, TheWilsonIntervalOfKnownCounts) {
    struct Case {
        uint64_t won, deals;
        double share, low, high;
    };
    // Wilson's 95 % score interval: (p + z²/2n ± z √(p(1 − p)/n + z²/4n²)) / (1 + z²/n).
    const Case cases[] = {
        {50, 100, 0.5, 0.40383, 0.59617},
        {819, 1000, 0.819, 0.79393, 0.84163},
        {0, 10, 0.0, 0.0, 0.27753},
        {10, 10, 1.0, 0.72247, 1.0},
    };
    for (const Case& c : cases) {
        const auto s = winnableShare(c.won, c.deals);
        EXPECT_NEAR(s.share, c.share, 1e-9) << c.won << "/" << c.deals;
        // The expected bounds are rounded to five decimals, hence the wider tolerance than for the
        // share.
        EXPECT_NEAR(s.low, c.low, 5e-5) << c.won << "/" << c.deals;
        EXPECT_NEAR(s.high, c.high, 5e-5) << c.won << "/" << c.deals;
    }
    // With no deals the share is 0 rather than the result of 0/0.
    const auto none = winnableShare(0, 0);
    EXPECT_EQ(none.share, 0.0);
}

}  // namespace
}  // namespace klondike::solve
