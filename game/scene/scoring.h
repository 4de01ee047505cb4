#pragma once

#include <cstdint>

#include "game/dealer/move_data.h"

namespace klondike {

// Scoring events.
constexpr int8_t kScoreCardMove = 0;
constexpr int8_t kScoreStockMove = 1;
constexpr int8_t kScoreTenSeconds = 2;
constexpr int8_t kScoreUndoCardMove = 10;
constexpr int8_t kScoreUndoStockMove = 11;

// What scoring keeps: the score and the turn-backs of the waste so far.
struct ScoreState {
    int32_t score = 0;
    int8_t turnBacks = 0;
};

// The score and turn-back count after an event of `kind` for the recorded move (its kind, its draw
// mode, its turn-back). +10 a card to a foundation, +5 a card from the waste or a foundation to a
// column, +5 a card turned up, -2 every ten seconds; a turn-back costs 20 from the fourth one in
// draw three and 100 every time in draw one; the time and the turn-backs never take the score
// below zero. An undo takes back what its move gave (10 from a cell, 5 to a foundation), or the
// turn-back's charge.
ScoreState scoreAfter(ScoreState state, const MOVE_DATA& move, int8_t kind);

}  // namespace klondike
