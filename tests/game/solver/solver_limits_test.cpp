// The search stops where the caller says: its node budget, its byte budget, the stop flag.
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/game/solver/solver_fixture.h"

namespace klondike::testing {
namespace {

using solver::Verdict;

// A deal the search needs millions of positions for in draw three.
constexpr uint64_t kHardDeal = 5;

solver::SolverPosition hardDeal() {
    return solver::SolverPosition::fromDeal(dealPictures(kHardDeal));
}

// A spent budget and a raised stop flag both leave the deal Undecided; stopped tells them apart
// and stays false here. The count has to be exactly 5000, so the search may neither overshoot its
// budget nor quit early.
TEST(SolverLimitsTest, TheNodeBudgetLeavesTheDealUndecidedAtExactlyThatCount) {
    solver::SolveLimits limits;
    limits.maxNodes = 5000;
    solver::Solver search(true, limits);
    const auto result = search.solve(hardDeal());
    EXPECT_EQ(result.verdict, Verdict::Undecided);
    EXPECT_EQ(result.nodes, 5000u);
    EXPECT_FALSE(result.stopped);
    EXPECT_TRUE(result.moves.empty());
}

TEST(SolverLimitsTest, TheByteBudgetIsNeverExceeded) {
    for (size_t mebibytes : {1, 4}) {
        solver::SolveLimits limits;
        // The shift turns MiB into bytes: 1 becomes 1048576, 4 becomes 4194304.
        limits.maxBytes = mebibytes << 20;
        solver::Solver search(true, limits);
        const auto result = search.solve(hardDeal());
        EXPECT_EQ(result.verdict, Verdict::Undecided) << mebibytes << " MiB";
        EXPECT_LE(result.peakBytes, limits.maxBytes) << mebibytes << " MiB";
        // A search that gave up at once would also stay under the limit; this floor shows that it
        // worked first.
        EXPECT_GT(result.nodes, 1000u) << mebibytes << " MiB";
    }
}

TEST(SolverLimitsTest, ASetStopFlagEndsTheSearchAtItsFirstLook) {
    std::atomic<bool> stop{true};
    solver::SolveLimits limits;
    limits.stop = &stop;
    solver::Solver search(true, limits);
    const auto result = search.solve(hardDeal());
    EXPECT_EQ(result.verdict, Verdict::Undecided);
    EXPECT_TRUE(result.stopped);
    // The flag is up before solve begins, yet up to 1024 positions are allowed: the search need
    // not read it at each one.
    EXPECT_LE(result.nodes, 1024u);
}

TEST(SolverLimitsTest, AnotherThreadStopsARunningSearch) {
    std::atomic<bool> stop{false};
    solver::SolveLimits limits;
    limits.stop = &stop;
    solver::SolveResult result;
    std::thread worker([&] {
        solver::Solver search(true, limits);
        result = search.solve(hardDeal());
    });
    // The pause lets the worker get into the search, which must still be running when the flag
    // goes up: a finished one would report its verdict and no stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    // The worker writes result without a lock, so it may be read only after the join.
    worker.join();
    EXPECT_EQ(result.verdict, Verdict::Undecided);
    EXPECT_TRUE(result.stopped);
}

TEST(SolverLimitsTest, OneSolverDecidesTheSameDealAlikeAfterAnotherSearch) {
    solver::SolveLimits limits;
    limits.maxNodes = 50000;
    solver::Solver search(true, limits);
    const auto easy = solver::SolverPosition::fromDeal(dealPictures(1));
    const auto first = search.solve(easy);
    // The outcome is not checked: this search only fills the solver with another deal's positions.
    // Were some of them kept, the next node count could differ from the first.
    search.solve(hardDeal());
    const auto again = search.solve(easy);
    EXPECT_EQ(first.verdict, Verdict::Won);
    EXPECT_EQ(again.verdict, first.verdict);
    EXPECT_EQ(again.nodes, first.nodes);
    EXPECT_EQ(again.moves.size(), first.moves.size());
}

// A search in slices ends where the whole search ends, each slice within its count.
TEST(SolverLimitsTest, ASearchInSlicesAnswersAsTheWholeSearch) {
    // In draw three deal 3 is won and deal 14 lost, so both endings are compared.
    for (uint64_t number : {uint64_t{3}, uint64_t{14}}) {
        const auto deal = solver::SolverPosition::fromDeal(dealPictures(number));
        solver::Solver whole(true, {});
        const auto expected = whole.solve(deal);
        solver::Solver sliced(true, {});
        sliced.begin(deal);
        int slices = 0;
        uint64_t before = sliced.result().nodes;
        // run returns true once the search has ended, so the body sees unfinished slices only and
        // the last one is not counted.
        while (!sliced.run(100)) {
            ++slices;
            EXPECT_LE(sliced.result().nodes - before, 100u);
            before = sliced.result().nodes;
        }
        EXPECT_GT(slices, 5) << "deal " << number;
        EXPECT_TRUE(sliced.done());
        EXPECT_EQ(sliced.result().verdict, expected.verdict) << "deal " << number;
        EXPECT_EQ(sliced.result().nodes, expected.nodes) << "deal " << number;
        EXPECT_EQ(sliced.result().moves.size(), expected.moves.size()) << "deal " << number;
        EXPECT_TRUE(sliced.run(100)) << "an ended search stays ended";
    }
}

}  // namespace
}  // namespace klondike::testing
