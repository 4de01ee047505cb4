#include "game/scene/position_watch.h"

#include <algorithm>

#include "game/dealer/klondike_dealer.h"
#include "game/dealer/solver_table.h"
#include "game/solver/solver_rules.h"

namespace klondike {

PositionWatch::PositionWatch() = default;
PositionWatch::~PositionWatch() = default;

void PositionWatch::forget() {
    solver_.reset();
    key_ = 0;
    searching_ = false;
    lost_ = false;
    dealWinnable_ = false;
    deal_.fill(0);
}

void PositionWatch::follow(const KlondikeDealer& dealer, bool drawThree) {
    if (!std::equal(deal_.begin(), deal_.end(), dealer.getSavedDeal())) {
        forget();
        std::copy(dealer.getSavedDeal(), dealer.getSavedDeal() + kCardCount, deal_.begin());
    }
    solver::SolverPosition position;
    if (!solver::SolverPosition::fromPiles(solverTable(dealer), position)) {
        searching_ = false;
        lost_ = false;
        return;
    }
    const uint64_t key = solver::positionKey(position, true) ^ (drawThree ? 0 : 1);
    if (key == key_ && drawThree == drawThree_ && solver_) {
        return;
    }
    key_ = key;
    if (!solver_ || drawThree != drawThree_) {
        solver::SolveLimits limits;
        limits.maxNodes = kNodesPerPosition;
        limits.maxBytes = kBytesPerSearch;
        solver_ = std::make_unique<solver::Solver>(drawThree, limits);
        drawThree_ = drawThree;
    }
    solver_->begin(position);
    searching_ = true;
    lost_ = false;
    step(0);
}

void PositionWatch::step(uint64_t nodes) {
    if (!searching_ || !solver_) {
        return;
    }
    // A slice of no positions only collects a verdict that begin() already reached.
    if (!solver_->done() && (nodes == 0 || !solver_->run(nodes))) {
        return;
    }
    searching_ = false;
    const solver::Verdict verdict = solver_->result().verdict;
    lost_ = verdict == solver::Verdict::Lost;
    dealWinnable_ = dealWinnable_ || verdict == solver::Verdict::Won;
}

}  // namespace klondike
