#pragma once

#include <array>
#include <cstdint>

#include "game/cards/card_id.h"

namespace klondike {

// A numbered deal: the picture numbers in dealing order that the game's shuffle makes from the
// random source seeded with the number. The same number is the same deal on every device and CPU,
// and deal N is the first deal of the program started with --seed N.
std::array<int, kCardCount> dealPictures(uint64_t number);

}  // namespace klondike
