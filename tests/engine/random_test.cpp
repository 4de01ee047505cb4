/*
 * Pins down the number source through its public calls: equal seeds replay equal sequences, seeded
 * output spreads over all 32 bits, and the source can go back to system numbers. Sequences are
 * pulled through draw(), which advances the generator it is given, so a replay needs a new seed()
 * first. The call counter runs across seeding and is set back by resetCalls() alone.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

std::vector<uint32_t> draw(engine::Random& random, size_t count) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(random.next());
    }
    return out;
}

TEST(RandomTest, EqualSeedsGiveEqualSequences) {
    engine::Random first;
    engine::Random second;
    first.seed(42);
    second.seed(42);
    const auto sequence = draw(first, 100);
    EXPECT_EQ(sequence, draw(second, 100));

    first.seed(42);
    EXPECT_EQ(draw(first, 100), sequence) << "seeding again restarts the sequence";
    first.seed(43);
    EXPECT_NE(draw(first, 100), sequence);
    // Zero has to work as a seed of its own and not fall back to the sequence of 42.
    first.seed(0);
    EXPECT_NE(draw(first, 100), sequence);
}

TEST(RandomTest, SeededNumbersAreSpreadOverAllBits) {
    engine::Random random;
    random.seed(7);
    constexpr int kDraws = 4096;
    std::array<int, 32> ones{};
    std::set<uint32_t> distinct;
    for (int i = 0; i < kDraws; ++i) {
        const uint32_t value = random.next();
        distinct.insert(value);
        for (int bit = 0; bit < 32; ++bit) {
            ones[bit] += (value >> bit) & 1u;
        }
    }
    // Each bit is a fair coin: 2048 ones expected, the standard deviation is 32.
    for (int bit = 0; bit < 32; ++bit) {
        // Five deviations allow 1888 to 2208 ones. The seed is fixed, so the outcome is the same
        // on each run.
        EXPECT_NEAR(ones[bit], kDraws / 2, 5 * 32) << "bit " << bit;
    }
    // About 4096 * 4096 / 2 / 2^32 = 0.002 repeats are expected; the bound tolerates four.
    EXPECT_GT(distinct.size(), kDraws - 5u);
}

TEST(RandomTest, SwitchesBetweenSeededAndSystemNumbers) {
    engine::Random random;
    EXPECT_FALSE(random.isSeeded());
    const auto system = draw(random, 8);
    // System numbers cannot be predicted, so the test asks just that the eight are not all equal.
    EXPECT_GT(std::set<uint32_t>(system.begin(), system.end()).size(), 1u);

    random.seed(1);
    EXPECT_TRUE(random.isSeeded());
    const auto seeded = draw(random, 8);
    random.useSystem();
    EXPECT_FALSE(random.isSeeded());
    EXPECT_NE(draw(random, 8), seeded);
}

TEST(RandomTest, CountsEveryDraw) {
    engine::Random random;
    draw(random, 3);
    random.seed(5);
    EXPECT_EQ(random.calls(), 3u) << "seeding is not a draw";
    draw(random, 52);
    EXPECT_EQ(random.calls(), 55u);
    random.resetCalls();
    random.next();
    EXPECT_EQ(random.calls(), 1u);
}

}  // namespace
