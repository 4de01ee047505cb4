#pragma once

#include <string>
#include <vector>

#include "tests/support/model/player.h"
#include "tests/support/model/table.h"

namespace klondike {
class KlondikeDealer;
}

namespace klondike::robot {

using model::Pile;
using model::PileRef;
using model::Player;
using model::PlayerMove;
using model::Table;

// The table as the robot reads it from the dealer's piles: card IDs and faces.
Table readTable(const KlondikeDealer& dealer);

// Every card ID 0..51 lies in exactly one of the dealer's piles and no other list holds a card.
// Returns the breaches, one line each.
std::vector<std::string> partitionBreaches(const KlondikeDealer& dealer);

// Breaches of the resting cards: each card at its resting position, upright, showing the side the
// table has up, at its resting scale, opacity and tint (the hint's when lit), and each fanned or
// stacked pile drawn from its bottom card up. Returns one line each.
std::vector<std::string> restingBreaches(const KlondikeDealer& dealer);

}  // namespace klondike::robot
