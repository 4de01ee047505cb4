#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/background_work.h"
#include "game/cards/card_id.h"
#include "game/dealer/move_data.h"
#include "game/scene/slice_runner.h"
#include "game/scene/watch_job.h"

namespace klondike {

class KlondikeDealer;

// The solver kept on the game in play, in the background: each new position of the table (after a
// move, an undo, a deal) starts a search of it and stops the one before, so that the game knows
// when a position is proven lost, how many moves back the last position not proven lost is, and
// whether its deal is proven winnable (some position reached from it was won).
class PositionWatch {
  public:
    explicit PositionWatch(engine::BackgroundWork mode);

    // Looks at the table and the moves that led to it: a position (or draw mode, or history
    // length) other than the one searched starts a new search; a new deal also forgets what was
    // known of the last one.
    void follow(const KlondikeDealer& dealer, bool drawThree,
                const std::vector<MOVE_DATA>& history);
    // One frame of the search (see SliceRunner::frame).
    void step();
    // Drops the search and what it knew (no game on the table).
    void forget();

    // The position on the table has been searched to the end without a win.
    bool isLost() const;
    // Lost only: the moves to undo (WatchOutcome::kUnknown while searching back, kNoneLeft when
    // no earlier position can be won either).
    int undoMoves() const {
        return isLost() ? runner_.outcome().undoMoves : WatchOutcome::kUnknown;
    }
    // Some position of this deal was won: the deal can be won.
    bool isDealWinnable() const { return dealWinnable_; }
    // A search is running.
    bool isSearching() const { return runner_.busy(); }

  private:
    SliceRunner<WatchOutcome> runner_;
    std::array<int32_t, kCardCount> deal_{};
    uint64_t key_ = 0;
    bool dealWinnable_ = false;
};

}  // namespace klondike
