/*
 * Reduces the table, the draw mode and the number of moves to one key, and starts a background
 * search when that key changes. follow() sets the search up, step() carries it on and takes its
 * outcome, and isLost() reads the outcome last taken. What is known of the whole deal outlives
 * single searches and goes when the saved deal differs.
 */
#include "game/scene/position_watch.h"

#include <algorithm>
#include <memory>

#include "game/dealer/klondike_dealer.h"
#include "game/dealer/solver_table.h"
#include "game/solver/solver_rules.h"

namespace klondike {

namespace {

// Mixes the history's length into a position's key: the same cards reached by more moves lie
// further from the positions before them.
constexpr uint64_t kHistoryMix = 0x9E3779B97F4A7C15ull;

}  // namespace

PositionWatch::PositionWatch(engine::BackgroundWork mode) : runner_(mode) {}

void PositionWatch::forget() {
    runner_.clear();
    key_ = 0;
    dealWinnable_ = false;
    deal_.fill(0);
}

void PositionWatch::follow(const KlondikeDealer& dealer, bool drawThree,
                           const std::vector<MOVE_DATA>& history) {
    if (!std::equal(deal_.begin(), deal_.end(), dealer.getSavedDeal())) {
        forget();
        std::copy(dealer.getSavedDeal(), dealer.getSavedDeal() + kCardCount, deal_.begin());
    }
    const solver::TablePiles table = solverTable(dealer);
    solver::SolverPosition position;
    // Piles that form no position drop the search but keep what is known of the deal.
    if (!solver::SolverPosition::fromPiles(table, position)) {
        runner_.clear();
        key_ = 0;
        return;
    }
    const uint64_t key = solver::positionKey(position, true) ^ (drawThree ? 0 : 1) ^
                         (static_cast<uint64_t>(history.size()) * kHistoryMix);
    if (key == key_) {
        return;
    }
    key_ = key;
    runner_.start(std::make_unique<WatchJob>(table, history, drawThree));
}

void PositionWatch::step() {
    runner_.frame();
    // Starting a search resets the runner's outcome, so a win is held here until forget().
    dealWinnable_ = dealWinnable_ || runner_.outcome().winSeen;
}

bool PositionWatch::isLost() const {
    const WatchOutcome& outcome = runner_.outcome();
    return outcome.decided && outcome.verdict == solver::Verdict::Lost;
}

}  // namespace klondike
