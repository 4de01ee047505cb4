#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/dealer/move_data.h"
#include "game/scene/sliced_job.h"
#include "game/solver/solver.h"
#include "game/solver/solver_position.h"

namespace klondike {

// What the solver has found of a position in play and the positions before it.
struct WatchOutcome {
    // The moves to undo for the latest earlier position not proven lost.
    static constexpr int kUnknown = 0;    // not lost, or still searching back
    static constexpr int kNoneLeft = -1;  // every earlier position back to the deal is lost too

    // The search of the position itself has ended, with this verdict.
    bool decided = false;
    solver::Verdict verdict = solver::Verdict::Undecided;
    // A lost position only: kUnknown, kNoneLeft or the number of moves to undo.
    int undoMoves = kUnknown;
    // Some position searched was won: the deal can be won.
    bool winSeen = false;

    bool operator==(const WatchOutcome&) const = default;
};

// The search of one position in play, a slice at a time: the position itself, and when it is
// proven lost, the positions before it one undo at a time until one is not proven lost.
class WatchJob : public SlicedJob<WatchOutcome> {
  public:
    // Positions searched per position before it is left undecided, and each search's memory.
    static constexpr uint64_t kNodesPerPosition = 200000;
    static constexpr size_t kBytesPerSearch = size_t{16} << 20;
    // Positions searched per slice: a fraction of a millisecond of a phone's frame.
    static constexpr uint64_t kNodesPerSlice = 200;

    // table: the piles on the table; history: the moves that led there, oldest first.
    WatchJob(const solver::TablePiles& table, std::vector<MOVE_DATA> history, bool drawThree);

    bool runSlice() override;
    WatchOutcome outcome() const override { return outcome_; }

  private:
    // Starts the search of the piles; false when they are not a position.
    bool beginSearch();
    // The verdict of the search that ended for the position `undone` moves back.
    bool takeVerdict(solver::Verdict verdict);

    solver::TablePiles piles_;
    std::vector<MOVE_DATA> history_;
    bool drawThree_;
    std::unique_ptr<solver::Solver> solver_;
    // Moves undone from the table's position to the one being searched.
    int undone_ = 0;
    WatchOutcome outcome_;
};

}  // namespace klondike
