#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "table_model.h"

namespace klondike::robot {

// One thing the robot does with its finger.
struct RobotMove {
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
    std::string describe(const TableModel& table) const;
};

// A simple player: cards to the foundations first, then runs that uncover face-down cards, then
// the waste card to a column, then part of a run that frees a card for a foundation, then a
// column emptied for a waiting king, else the stock. Now and then it asks for a hint, undoes a
// move, puts a card from a foundation back on a column or fumbles (a move the game refuses); it
// taps (in one of
// three ways) where a tap sends the cards where it wants them and drags otherwise, and drags some
// moves a tap would do as well. Its choices are seeded.
class RobotPlayer {
  public:
    RobotPlayer(uint32_t seed, bool drawThree) : random_(seed), drawThree_(drawThree) {}

    // The next move for this table; nullopt when the robot sees nothing to do. `mayUndo`: there
    // is a move of its own to take back.
    std::optional<RobotMove> choose(const TableModel& table, bool mayUndo);

    // Where a tap sends the selection: a foundation that takes it (only the top card), else the
    // first column from the left where it fits, else (a king from a column or the waste) the first
    // empty column.
    static std::optional<PileRef> tapDestination(const TableModel& table, PileRef from, int depth);
    // The table after a card move or a stock touch, once the cards have come to rest.
    TableModel predict(const TableModel& before, const RobotMove& move) const;

  private:
    bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }
    // Finishes a card move: tap or drag.
    RobotMove cardMove(const TableModel& table, PileRef from, int depth, PileRef to);
    // One of the taps.
    RobotMove::Touch someTap();
    // A move the game must refuse, if the table offers one.
    std::optional<RobotMove> fumble(const TableModel& table);

    std::mt19937 random_;
    bool drawThree_;
};

}  // namespace klondike::robot
