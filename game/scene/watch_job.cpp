#include "game/scene/watch_job.h"

#include <utility>

#include "game/dealer/solver_table.h"

namespace klondike {

WatchJob::WatchJob(const solver::TablePiles& table, std::vector<MOVE_DATA> history, bool drawThree)
    : piles_(table), history_(std::move(history)), drawThree_(drawThree) {}

bool WatchJob::beginSearch() {
    solver::SolverPosition position;
    if (!solver::SolverPosition::fromPiles(piles_, position)) {
        return false;
    }
    solver::SolveLimits limits;
    limits.maxNodes = kNodesPerPosition;
    limits.maxBytes = kBytesPerSearch;
    limits.stop = stopFlag();
    solver_ = std::make_unique<solver::Solver>(drawThree_, limits);
    solver_->begin(position);
    return true;
}

bool WatchJob::runSlice() {
    if (!solver_ && !beginSearch()) {
        // Piles that are no position (never on a table in play): nothing more is known.
        return true;
    }
    // A search that begin() already decided is taken without a slice of its own.
    if (!solver_->done() && !solver_->run(kNodesPerSlice)) {
        return false;
    }
    return takeVerdict(solver_->result().verdict);
}

bool WatchJob::takeVerdict(solver::Verdict verdict) {
    solver_.reset();
    outcome_.winSeen = outcome_.winSeen || verdict == solver::Verdict::Won;
    if (undone_ == 0) {
        outcome_.decided = true;
        outcome_.verdict = verdict;
    } else if (verdict != solver::Verdict::Lost) {
        outcome_.undoMoves = undone_;
        return true;
    }
    if (verdict != solver::Verdict::Lost) {
        return true;
    }
    if (undone_ == static_cast<int>(history_.size())) {
        outcome_.undoMoves = WatchOutcome::kNoneLeft;
        return true;
    }
    // One move further back: the next slice searches that position.
    ++undone_;
    undoOnTable(piles_, history_[history_.size() - static_cast<size_t>(undone_)]);
    return false;
}

}  // namespace klondike
