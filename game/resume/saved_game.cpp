/*
 * Compares two saved games by value: the tables first, then the undo histories move by move, then
 * the counts and flags.
 */
#include "game/resume/saved_game.h"

#include <algorithm>

namespace klondike {

namespace {

// A MOVE_DATA field not listed here has no effect on whether two histories match.
bool sameMove(const MOVE_DATA& a, const MOVE_DATA& b) {
    return a.drawn == b.drawn && a.fanPos == b.fanPos && a.openedRow == b.openedRow &&
           a.toCell == b.toCell && a.fromCell == b.fromCell && a.toPile == b.toPile &&
           a.fromPile == b.fromPile && a.depth == b.depth && a.drawThree == b.drawThree &&
           a.reverseType == b.reverseType;
}

}  // namespace

bool SavedGame::operator==(const SavedGame& other) const {
    // With both end iterators given, std::equal also rejects unequal lengths: 3 moves never match
    // 4 that begin with the same 3.
    return table == other.table &&
           std::equal(history.begin(), history.end(), other.history.begin(), other.history.end(),
                      sameMove) &&
           elapsedTime == other.elapsedTime && score == other.score && moves == other.moves &&
           recycleCount == other.recycleCount && drawThree == other.drawThree &&
           recordInvalid == other.recordInvalid && autoMode == other.autoMode &&
           autoPlaced == other.autoPlaced && autoPlaceButton == other.autoPlaceButton;
}

}  // namespace klondike
