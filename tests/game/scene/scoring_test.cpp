// The scoring rules: each event's change of the score and of the turn-back count, in both draw
// modes, with the floor at zero where it applies.
#include <gtest/gtest.h>

#include "game/dealer/move_data.h"
#include "game/dealer/table_codes.h"
#include "game/scene/scoring.h"

namespace klondike {
namespace {

// Two modes, records of moves and a table of cases feed one test, which passes each row to
// scoreAfter and compares the score and the turn-back count. The records are shared between rows,
// so a move and its undo are scored from the same data, told apart by the kind alone.
constexpr MoveMode kDrawThree{true, false};
constexpr MoveMode kDrawOne{false, false};
constexpr int kNoneOpened = -1;

// The last argument is the column whose covered card the move turned up, or kNoneOpened; in the
// records below it equals the source column.
MOVE_DATA card(CardMove move, int opened = kNoneOpened) {
    return cardMoveRecord(move, 0, opened, kDrawThree);
}
// The braces read: source pile, whether it is a cell, target pile, whether that is a cell.
// Foundations and the waste are cells, columns are not.
const MOVE_DATA kColumnToFoundation = card({0, false, 1, true, 0});
const MOVE_DATA kColumnToFoundationTurningUp = card({0, false, 1, true, 0}, 0);
const MOVE_DATA kWasteToColumn = card({kWasteCell, true, 3, false, 0});
const MOVE_DATA kWasteToFoundation = card({kWasteCell, true, 2, true, 0});
const MOVE_DATA kFoundationToColumn = card({1, true, 5, false, 0});
const MOVE_DATA kColumnToColumn = card({2, false, 5, false, 3});
const MOVE_DATA kColumnToColumnTurningUp = card({2, false, 5, false, 3}, 2);
const MOVE_DATA kDrawThreeCards = stockMoveRecord(drawResult(3, 2), kDrawThree);
// scoreAfter is given no draw mode, so it can learn it only from the record; hence a turn-back for
// each mode.
const MOVE_DATA kTurnBackThree = stockMoveRecord(turnBackResult(1), kDrawThree);
const MOVE_DATA kTurnBackOne = stockMoveRecord(turnBackResult(0), kDrawOne);

struct ScoreCase {
    const char* name;
    ScoreState before;
    MOVE_DATA move;
    // Chooses the rule, independently of the move.
    int8_t kind;
    ScoreState after;
};

// Each state is {score, turn-backs}. In draw three the count before the event decides: with 3
// behind it a turn-back takes 40 to 20, with 2 it is free. Charges stop at zero, but undoing a
// card move may go below. Undo does not mirror the move: a card home that turned one up earns 15,
// and its undo takes 5. An undone turn-back is judged by the count it lowers: 4 gives twenty back,
// 3 nothing.
const ScoreCase kCases[] = {
    {"a card to a foundation", {0, 0}, kColumnToFoundation, kScoreCardMove, {10, 0}},
    {"a card to a foundation turning one up",
     {0, 0},
     kColumnToFoundationTurningUp,
     kScoreCardMove,
     {15, 0}},
    {"the waste to a column", {20, 1}, kWasteToColumn, kScoreCardMove, {25, 1}},
    {"the waste to a foundation counts as to a foundation",
     {0, 0},
     kWasteToFoundation,
     kScoreCardMove,
     {10, 0}},
    {"a foundation back to a column", {0, 0}, kFoundationToColumn, kScoreCardMove, {5, 0}},
    {"a column to a column", {7, 0}, kColumnToColumn, kScoreCardMove, {7, 0}},
    {"a column to a column turning one up",
     {7, 0},
     kColumnToColumnTurningUp,
     kScoreCardMove,
     {12, 0}},
    {"cards drawn from the stock", {7, 2}, kDrawThreeCards, kScoreStockMove, {7, 2}},
    {"draw three: the first turn-back is free", {40, 0}, kTurnBackThree, kScoreStockMove, {40, 1}},
    {"draw three: the third turn-back is free", {40, 2}, kTurnBackThree, kScoreStockMove, {40, 3}},
    {"draw three: the fourth turn-back costs twenty",
     {40, 3},
     kTurnBackThree,
     kScoreStockMove,
     {20, 4}},
    {"draw three: a charge stops at zero", {15, 5}, kTurnBackThree, kScoreStockMove, {0, 6}},
    {"a free turn-back lifts a score below zero to zero",
     {-5, 0},
     kTurnBackThree,
     kScoreStockMove,
     {0, 1}},
    {"draw one: every turn-back costs a hundred",
     {250, 0},
     kTurnBackOne,
     kScoreStockMove,
     {150, 1}},
    {"draw one: a charge stops at zero", {30, 4}, kTurnBackOne, kScoreStockMove, {0, 5}},
    {"ten seconds cost two", {7, 1}, MOVE_DATA{}, kScoreTenSeconds, {5, 1}},
    {"ten seconds stop at zero", {1, 0}, MOVE_DATA{}, kScoreTenSeconds, {0, 0}},
    {"undo of a card from the waste takes ten, below zero too",
     {5, 0},
     kWasteToColumn,
     kScoreUndoCardMove,
     {-5, 0}},
    {"undo of the waste to a foundation takes ten",
     {10, 0},
     kWasteToFoundation,
     kScoreUndoCardMove,
     {0, 0}},
    {"undo of a card to a foundation takes five",
     {15, 0},
     kColumnToFoundationTurningUp,
     kScoreUndoCardMove,
     {10, 0}},
    {"undo of a column to a column takes nothing",
     {12, 0},
     kColumnToColumnTurningUp,
     kScoreUndoCardMove,
     {12, 0}},
    {"undo of a draw changes nothing", {12, 2}, kDrawThreeCards, kScoreUndoStockMove, {12, 2}},
    {"undo of the fourth draw-three turn-back gives twenty back",
     {0, 4},
     kTurnBackThree,
     kScoreUndoStockMove,
     {20, 3}},
    {"undo of a free draw-three turn-back gives nothing",
     {10, 3},
     kTurnBackThree,
     kScoreUndoStockMove,
     {10, 2}},
    {"undo of a draw-one turn-back gives a hundred back",
     {0, 1},
     kTurnBackOne,
     kScoreUndoStockMove,
     {100, 0}},
    {"an unknown kind changes nothing", {12, 2}, kTurnBackOne, 7, {12, 2}},
};

TEST(Scoring, EachEventChangesTheScoreAndTheTurnBacksByItsRule) {
    for (const auto& c : kCases) {
        // Names the row in a failure message; as the checks are EXPECT, the remaining rows still
        // run.
        SCOPED_TRACE(c.name);
        const ScoreState after = scoreAfter(c.before, c.move, c.kind);
        EXPECT_EQ(after.score, c.after.score);
        EXPECT_EQ(after.turnBacks, c.after.turnBacks);
    }
}

}  // namespace
}  // namespace klondike
