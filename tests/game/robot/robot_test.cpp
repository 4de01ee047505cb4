// A robot plays seeded deals through touches only, in each draw mode and in the other layouts,
// and checks the table, the counters and the panel after every step.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "robot_run.h"

namespace klondike::robot {
namespace {

constexpr uint64_t kFirstSeed = 1;
constexpr int kDeals = 25;
// The other layouts, fewer deals each.
constexpr int kLayoutDeals = 10;
// Setting flags: bit 2 clear is the reverse layout, bit 3 clear the left-handed one.
constexpr int kReverseBit = 4;
constexpr int kLeftHandedBit = 8;

struct Mode {
    const char* name;
    int settingFlag;
    bool drawThree;
    int deals;
};

void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

class RobotPlays : public ::testing::TestWithParam<Mode> {};

TEST_P(RobotPlays, SeededDealsThroughTouchesKeepTheTableAndThePanelSound) {
    const Mode& mode = GetParam();
    int played = 0;
    int wins = 0;
    int autoPlaced = 0;
    int steps = 0;
    int taps = 0;
    int drags = 0;
    int stock = 0;
    int undos = 0;
    int refused = 0;
    int hints = 0;
    std::string won;
    for (uint64_t seed = kFirstSeed; seed < kFirstSeed + mode.deals; ++seed) {
        const DealOutcome outcome = playDeal({seed, mode.settingFlag}, mode.drawThree);
        if (HasFailure()) {
            break;
        }
        ++played;
        wins += outcome.won ? 1 : 0;
        autoPlaced += outcome.autoPlaced ? 1 : 0;
        steps += outcome.steps;
        taps += outcome.taps;
        drags += outcome.drags;
        stock += outcome.stockTouches;
        undos += outcome.undos;
        refused += outcome.refused;
        hints += outcome.hints;
        if (outcome.won) {
            won += (won.empty() ? "" : " ") + std::to_string(seed);
        }
    }
    RecordProperty("wins", wins);
    RecordProperty("deals", played);
    RecordProperty("won_seeds", won);
    std::printf(
        "robot %s: won %d of %d deals (seeds %s), auto-place in %d; %d steps: %d taps, "
        "%d drags, %d refused moves, %d stock touches, %d undos, %d hints\n",
        mode.name, wins, played, won.empty() ? "none" : won.c_str(), autoPlaced, steps, taps, drags,
        refused, stock, undos, hints);
    if (HasFailure()) {
        return;
    }
    EXPECT_GT(wins, 0) << "no deal won through touches";
    // Every kind of touch was exercised.
    EXPECT_GT(taps, 0);
    EXPECT_GT(drags, 0);
    EXPECT_GT(stock, 0);
    EXPECT_GT(undos, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(hints, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RobotPlays,
    ::testing::Values(Mode{"DrawThree", kDrawThreeFlags, true, kDeals},
                      Mode{"DrawOne", kDrawOneFlags, false, kDeals},
                      Mode{"ReverseDrawThree", kDrawThreeFlags - kReverseBit, true, kLayoutDeals},
                      Mode{"LeftHandedDrawThree", kDrawThreeFlags - kLeftHandedBit, true,
                           kLayoutDeals},
                      Mode{"ReverseLeftHandedDrawOne", kDrawOneFlags - kReverseBit - kLeftHandedBit,
                           false, kLayoutDeals}),
    [](const auto& info) { return std::string(info.param.name); });

// The deal in which a hint, an undo and another hint once left the hint flag set over a table with
// nothing lit (the undone draw took the lit waste card back into the stock), at step 42.
TEST(RobotDeals, TheDealWhoseUndoLeftAStaleHintPlaysThrough) {
    const DealOutcome outcome = playDeal({1303, kDrawThreeFlags - kLeftHandedBit}, true);
    EXPECT_GT(outcome.steps, 42);
    EXPECT_GT(outcome.undos, 0);
    EXPECT_GT(outcome.hints, 0);
}

}  // namespace
}  // namespace klondike::robot
