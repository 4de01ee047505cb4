#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "tests/support/model/move.h"
#include "tests/support/model/table.h"

namespace klondike::model {

// One thing the player does with its finger.
struct PlayerMove {
    enum Kind {
        CardMove,   // cards from `from` (the one `depth` below the top and those above) to `to`
        Stock,      // a touch on the stock: draw, or turn the waste back
        Undo,       // the undo button of the bar
        AutoPlace,  // the auto-place button
        Hint,       // the hint button of the bar
    };
    // How the finger does a card move.
    enum Touch {
        Tap,     // down and up on the spot
        Flick,   // down, a quick slide of 20 units and up within 0.05 s: still a tap
        Wobble,  // down, a hold, a slide of 4 units and up: still a tap
        Drag,    // down, a hold, a slide to the destination and up
    };
    Kind kind = Stock;
    PileRef from;
    int depth = 0;
    PileRef to;
    Touch touch = Tap;
    // A move the game must refuse (a tap with nowhere to go, a drop where the cards do not
    // fit): the cards go back and nothing is counted.
    bool refused = false;

    bool byDrag() const { return touch == Drag; }
    // The move on the table (a card move or a stock touch).
    Move move() const { return {kind == CardMove ? Move::Cards : Move::Stock, from, depth, to}; }
    std::string describe(const Table& table) const;
};

// A simple player: cards to the foundations first, then runs that uncover face-down cards, then
// the waste card to a column, then part of a run that frees a card for a foundation, then a
// column emptied for a waiting king, else the stock. It taps where a tap sends the cards where it
// wants them and drags otherwise (tapping in one of three ways, and dragging some moves a tap
// would do as well). With `oddMoves` it now and then also asks for a hint, undoes a move, puts a
// card from a foundation back on a column or fumbles (a move the game refuses). Its choices are
// seeded.
class Player {
  public:
    Player(uint32_t seed, bool drawThree, bool oddMoves)
        : random_(seed), drawThree_(drawThree), oddMoves_(oddMoves) {}

    // The next move for this table; nullopt when the player sees nothing to do. `mayUndo`: there
    // is a move of its own to take back.
    std::optional<PlayerMove> choose(const Table& table, bool mayUndo);
    // The table after a card move or a stock touch, once the cards have come to rest (a refused
    // move leaves it as it was).
    Table predict(const Table& before, const PlayerMove& move) const;

  private:
    bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }
    // Finishes a card move: tap or drag.
    PlayerMove cardMove(const Table& table, PileRef from, int depth, PileRef to);
    // One of the taps.
    PlayerMove::Touch someTap();
    // A move the game must refuse, if the table offers one.
    std::optional<PlayerMove> fumble(const Table& table);

    std::mt19937 random_;
    bool drawThree_;
    bool oddMoves_;
};

}  // namespace klondike::model
