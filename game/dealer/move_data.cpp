/*
 * Builds the move records for the three outcomes of a turn. Each builder starts from a record
 * holding only the mode and fills in what its kind needs, leaving the other fields at their
 * defaults.
 */
#include "game/dealer/move_data.h"

#include "game/dealer/table_codes.h"

namespace klondike {

namespace {

MOVE_DATA withMode(MoveMode mode) {
    MOVE_DATA record;
    record.drawThree = mode.drawThree;
    record.reverseType = mode.reverse;
    return record;
}

}  // namespace

MOVE_DATA cardMoveRecord(const CardMove& move, int wasteSlot, int openedRow, MoveMode mode) {
    MOVE_DATA record = withMode(mode);
    record.fanPos = static_cast<int8_t>(wasteSlot);
    record.openedRow = static_cast<int8_t>(openedRow >= 0 ? openedRow : -1);
    record.toCell = move.toCell;
    record.fromCell = move.fromCell;
    record.toPile = move.toPile;
    record.fromPile = move.fromPile;
    record.depth = static_cast<int8_t>(move.depth);
    return record;
}

MOVE_DATA stockMoveRecord(int drawResult, MoveMode mode) {
    // 32 is recorded as drawn 3 and fanPos 2; -12 as drawn -1 and fanPos 2.
    const StockStep step = decodeStockResult(drawResult);
    MOVE_DATA record = withMode(mode);
    record.drawn = static_cast<int8_t>(step.drawn);
    record.fanPos = static_cast<int8_t>(step.shifted);
    return record;
}

MOVE_DATA noMoveRecord(MoveMode mode) {
    MOVE_DATA record = withMode(mode);
    // drawn stays 0 as in a card move, so the negative toPile is what tells the two apart.
    record.toPile = kNoResult;
    return record;
}

}  // namespace klondike
