#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/solver/solver.h"

namespace klondike::solve {

// What the solver said about one numbered deal.
struct DealOutcome {
    uint64_t number = 0;
    solver::SolveResult result;
    // The search's CPU time on its own thread.
    double cpuMilliseconds = 0;
};

// Decides one numbered deal on the calling thread, reusing `search`'s tables.
DealOutcome decideDeal(solver::Solver& search, uint64_t number);

// Decides the deals on `threads` threads at once and hands each outcome to `report`, on the
// calling thread and in the order of `numbers`.
void decideDeals(const std::vector<uint64_t>& numbers, bool drawThree,
                 const solver::SolveLimits& limits, unsigned threads,
                 const std::function<void(const DealOutcome&)>& report);

}  // namespace klondike::solve
