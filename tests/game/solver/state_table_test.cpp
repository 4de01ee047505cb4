// The table of positions seen: each key once, and as many keys as its byte budget holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "game/solver/state_table.h"

namespace klondike::testing {
namespace {

using solver::StateTable;

TEST(StateTableTest, FillsItsBudgetAndNeverExceedsIt) {
    for (size_t mebibytes : {1, 3}) {
        const size_t budget = mebibytes << 20;
        StateTable table(budget);
        std::mt19937_64 random(mebibytes);
        uint64_t added = 0;
        while (table.insert(random()) == StateTable::Insert::Added) {
            ++added;
        }
        EXPECT_EQ(table.size(), added);
        // Segments fill to seven eighths, and the first full one ends the table: three quarters
        // of the slots the budget buys at the least (a table that doubles as a whole fills 3/8).
        EXPECT_GT(added, budget / sizeof(uint64_t) * 3 / 4) << mebibytes << " MiB";
        EXPECT_LE(table.peakBytes(), budget) << mebibytes << " MiB";
        EXPECT_LE(table.bytes(), budget) << mebibytes << " MiB";

        std::mt19937_64 again(mebibytes);
        for (uint64_t k = 0; k < added; ++k) {
            ASSERT_EQ(table.insert(again()), StateTable::Insert::Present) << "key " << k;
        }
        EXPECT_EQ(table.size(), added);
    }
}

TEST(StateTableTest, AClearedTableStartsAgainSmallAndTheZeroKeyIsAKey) {
    StateTable table(1 << 20);
    const size_t first = table.bytes();
    for (uint64_t key = 1; key <= 20000; ++key) {
        table.insert(key * 0x9e3779b97f4a7c15ULL);
    }
    EXPECT_GT(table.bytes(), first);
    table.clear();
    EXPECT_EQ(table.bytes(), first);
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.insert(0x9e3779b97f4a7c15ULL), StateTable::Insert::Added);
    EXPECT_EQ(table.insert(0), StateTable::Insert::Added);
    EXPECT_EQ(table.insert(0), StateTable::Insert::Present);
}

}  // namespace
}  // namespace klondike::testing
