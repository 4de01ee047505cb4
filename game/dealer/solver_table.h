#pragma once

#include "game/dealer/klondike_dealer.h"
#include "game/dealer/move_data.h"
#include "game/solver/solver_position.h"

namespace klondike {

// The dealer's piles as the solver reads them (card IDs and faces, each pile from the bottom).
solver::TablePiles solverTable(const KlondikeDealer& dealer);

// Puts the piles back as they were before `move`, a record of the game's move history, as the
// game's undo of it does (the waste fan's slots aside, which the piles do not hold).
void undoOnTable(solver::TablePiles& piles, const MOVE_DATA& move);

}  // namespace klondike
