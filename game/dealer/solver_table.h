#pragma once

#include "game/dealer/klondike_dealer.h"
#include "game/solver/solver_position.h"

namespace klondike {

// The dealer's piles as the solver reads them (card IDs and faces, each pile from the bottom).
solver::TablePiles solverTable(const KlondikeDealer& dealer);

}  // namespace klondike
