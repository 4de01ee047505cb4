#pragma once

#include <cstdint>
#include <vector>

#include "game/solver/solver_move.h"
#include "game/solver/solver_position.h"

// The game's rules as the search applies them to a SolverPosition. The same predicates as the
// dealer's (card_id.h): runs in alternating colours, one rank down; a king or a run headed by one
// to an empty column; single cards to the foundations; a foundation card back onto a column.
namespace klondike::solver {

// A waste card the stock can bring to the top: its talon index and the taps it takes.
struct TalonReach {
    uint8_t index = 0;
    uint8_t taps = 0;
};

// Every talon card that taps on the stock (drawing, turning the waste back) bring to the waste's
// top, each once, with the fewest taps; the current top needs none.
int reachableTalon(const SolverPosition& p, bool drawThree, TalonReach* out);

// Plays a move that the generator made for this position.
void applyMove(SolverPosition& p, const SolverMove& move);

// A card whose foundation move can never be wrong: nothing left outside the foundations could
// ever need it on a column (both cards that could lie on it, and every card that could lie on
// those, are home).
bool isSafeForFoundation(const SolverPosition& p, int card);

// Plays the safe foundation moves (column tops; in draw one, where every talon card stays within
// reach, talon cards too) until none is left, appending them to `moves`.
void playSafeMoves(SolverPosition& p, bool drawThree, std::vector<SolverMove>& moves);

// Appends the other moves worth trying, the most promising first.
void generateMoves(const SolverPosition& p, bool drawThree, std::vector<SolverMove>& moves);

// The position's key: equal for positions that differ only in the order of their columns or in
// where the waste ends among the points the stock's taps come round to (in draw one, all of them).
uint64_t positionKey(const SolverPosition& p, bool drawThree);

}  // namespace klondike::solver
