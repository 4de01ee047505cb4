/*
 * Works out the score as a step from one state to the next: the caller passes the state, the
 * recorded move and the event, and gets a changed copy back. The turn-back count travels with the
 * score because the charge depends on it. An unknown event changes nothing.
 */
#include "game/scene/scoring.h"

#include <algorithm>

namespace klondike {

namespace {

constexpr int32_t kToFoundation = 10;
constexpr int32_t kFromCell = 5;
constexpr int32_t kTurnedUp = 5;
constexpr int32_t kTimePenalty = 2;
constexpr int32_t kTurnBackDrawThree = 20;
constexpr int32_t kTurnBackDrawOne = 100;
constexpr int8_t kFreeTurnBacksDrawThree = 3;
constexpr int32_t kUndoFromCell = 10;
constexpr int32_t kUndoToFoundation = 5;

// The charge of the turn-back that brought the count to `turnBacks`.
int32_t turnBackCharge(bool drawThree, int8_t turnBacks) {
    if (drawThree) {
        // Turn-backs 1 to 3 are free and the fourth costs 20.
        return turnBacks > kFreeTurnBacksDrawThree ? kTurnBackDrawThree : 0;
    }
    return turnBacks > 0 ? kTurnBackDrawOne : 0;
}

}  // namespace

ScoreState scoreAfter(ScoreState state, const MOVE_DATA& move, int8_t kind) {
    switch (kind) {
        case kScoreCardMove:
            if (move.toCell) {
                state.score += kToFoundation;
            } else if (move.fromCell) {
                state.score += kFromCell;
            }
            // Tested apart from the destination, so a column card sent to a foundation that turns
            // up another earns 10 + 5 = 15.
            if (move.openedRow >= 0) {
                state.score += kTurnedUp;
            }
            break;
        case kScoreStockMove:
            if (move.drawn < 0) {
                // Counted first, as the charge goes by the count including this turn-back. In draw
                // one a score of 30 becomes max(30 - 100, 0) = 0.
                state.turnBacks = static_cast<int8_t>(state.turnBacks + 1);
                state.score =
                    std::max(state.score - turnBackCharge(move.drawThree, state.turnBacks), 0);
            }
            break;
        case kScoreTenSeconds:
            state.score = std::max(state.score - kTimePenalty, 0);
            break;
        case kScoreUndoCardMove:
            if (move.fromCell) {
                state.score -= kUndoFromCell;
            } else if (move.toCell) {
                state.score -= kUndoToFoundation;
            }
            break;
        case kScoreUndoStockMove:
            if (move.drawn < 0) {
                // The charge is looked up before the count goes down: undoing the fourth
                // draw-three turn-back uses 4 and gives 20, where 3 would give 0.
                state.score += turnBackCharge(move.drawThree, state.turnBacks);
                state.turnBacks = static_cast<int8_t>(state.turnBacks - 1);
            }
            break;
        default:
            break;
    }
    return state;
}

}  // namespace klondike
