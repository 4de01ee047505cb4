#pragma once

#include <string>

#include "game/resume/saved_game.h"

namespace klondike {

// Why a saved game that was read cannot be carried on, or "" when it can: every card must lie
// in exactly one pile, the deal must hold each card once, and the history played forward from
// the deal must give the saved table (piles, faces and fan slots) and its turn-back count.
std::string checkSavedGame(const SavedGame& game);

}  // namespace klondike
