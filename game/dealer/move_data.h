#pragma once

#include <cstdint>

namespace klondike {

// One recorded move: the unit of undo and scoring, passed and stored by value.
struct MOVE_DATA {
    // Cards dealt from the stock (draw result / 10), -1 for a turn-back of the waste, 0 for a card
    // move.
    int8_t drawn = 0;
    // The waste fan slot the moved card left (card move), or the draw result's second digit.
    int8_t fanPos = 0;
    // The column whose new top card was turned face up after the move, -1 if none.
    int8_t openedRow = -1;
    // The card went to a foundation.
    bool toCell = false;
    // The card came from a cell (the waste or a foundation).
    bool fromCell = false;
    // Destination: a row index 0..6 or a foundation index 0..3.
    int32_t toPile = 0;
    // Source: a row index, or a cell index when fromCell.
    int32_t fromPile = 0;
    // Depth of the moved card; the cards above it moved with it.
    int8_t depth = 0;
    bool drawThree = false;
    bool reverseType = false;
};

// What a card move took where: pile indices as in MOVE_DATA.
struct CardMove {
    int fromPile = 0;
    bool fromCell = false;
    int toPile = 0;
    bool toCell = false;
    int depth = 0;
};

// The game's mode a record keeps.
struct MoveMode {
    bool drawThree = false;
    bool reverse = false;
};

// The record of a card move: the waste fan slot the card left (0 when it did not come from the
// waste) and the column turned up after it (-1 for none).
MOVE_DATA cardMoveRecord(const CardMove& move, int wasteSlot, int openedRow, MoveMode mode);
// The record of a stock move from the stock's draw result (table_codes.h).
MOVE_DATA stockMoveRecord(int drawResult, MoveMode mode);
// The record that says nothing was done (toPile -1).
MOVE_DATA noMoveRecord(MoveMode mode);

}  // namespace klondike
