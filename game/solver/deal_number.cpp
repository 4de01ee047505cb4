/*
 * Starts a new generator from the number on each call, so a deal never depends on the calls before
 * it.
 */
#include "game/solver/deal_number.h"

#include "engine/pcg32.h"
#include "game/cards/shuffle.h"

namespace klondike {

std::array<int, kCardCount> dealPictures(uint64_t number) {
    engine::Pcg32 generator(number);
    std::array<int, kCardCount> pictures{};
    shufflePictures(kCardCount, pictures.data(), [&generator] { return generator.next(); });
    return pictures;
}

}  // namespace klondike
