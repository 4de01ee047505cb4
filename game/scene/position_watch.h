#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "game/cards/card_id.h"
#include "game/solver/solver.h"

namespace klondike {

class KlondikeDealer;

// The solver kept on the game in play, a slice of its search at a time: each new position of the
// table (after a move, an undo, a deal) starts a search of it, so that the game knows when a
// position is proven lost, and whether its deal is proven winnable (some position reached from it
// was won).
class PositionWatch {
  public:
    // Positions searched per position before it is left undecided, and the search's memory.
    static constexpr uint64_t kNodesPerPosition = 200000;
    static constexpr size_t kBytesPerSearch = size_t{16} << 20;

    PositionWatch();
    ~PositionWatch();

    // Looks at the table: a position (or draw mode) other than the one searched starts a new
    // search; a new deal also forgets what was known of the last one.
    void follow(const KlondikeDealer& dealer, bool drawThree);
    // Searches at most `nodes` more positions of the current search.
    void step(uint64_t nodes);
    // Drops the search and what it knew (no game on the table).
    void forget();

    // The position on the table has been searched to the end without a win.
    bool isLost() const { return lost_; }
    // Some position of this deal was won: the deal can be won.
    bool isDealWinnable() const { return dealWinnable_; }
    // A search is running.
    bool isSearching() const { return searching_; }

  private:
    std::unique_ptr<solver::Solver> solver_;
    std::array<int32_t, kCardCount> deal_{};
    uint64_t key_ = 0;
    bool drawThree_ = true;
    bool searching_ = false;
    bool lost_ = false;
    bool dealWinnable_ = false;
};

}  // namespace klondike
