#include "game/dealer/dealer.h"

namespace klondike {

// The derived dealer's piles release their cards before the layer node goes.
Dealer::~Dealer() = default;

}  // namespace klondike
