#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/cards/card_id.h"
#include "game/dealer/table_codes.h"

namespace klondike {

// One card of a table snapshot: what a resumed game needs to lay it out again.
struct SavedCard {
    int32_t id = 0;   // card ID 0..51
    bool up = false;  // face up
    int8_t slot = 0;  // waste fan slot 0..2 (0 in every other pile)
    int32_t z = 0;    // local z-order among the dealer's children
    bool operator==(const SavedCard&) const = default;
};

using SavedPile = std::vector<SavedCard>;  // bottom card first

// How the columns were laid out when the game was kept: whether each was squeezed depends on how
// it got there (a squeezed column is released only well below the length that squeezed it), so
// it cannot be worked out again from the cards alone.
struct SavedColumnLayout {
    // The visible height in hundredths of a design unit, and the layout (reverse or not).
    int32_t heightHundredths = 0;
    bool reverse = false;
    // Each column's squeeze state (the dealer's narrowState values: -1 plain, 1 squeezed, 0
    // squeezed and to be released).
    std::array<int8_t, kColumnCount> narrow{-1, -1, -1, -1, -1, -1, -1};
    bool operator==(const SavedColumnLayout&) const = default;
};

// The dealer's part of a game in progress: the deal and every pile, without positions (those
// follow from the layout of the screen the game is resumed on).
struct SavedTable {
    // Card IDs in dealing order (the order Retry deals again).
    std::array<int32_t, kCardCount> deal{};
    std::array<SavedPile, kColumnCount> columns;
    std::array<SavedPile, kFoundationCount> foundations;
    SavedPile waste;  // top card last
    SavedPile stock;  // top card last
    // Card placements since the deal (placed cards take z-orders above it).
    int32_t placements = 0;
    // Automatic placement has turned the waste back (later automatic draws take one card).
    bool exceptionalCase = false;
    // The columns' layout; absent in a file of the first format version. A game resumed on the
    // same screen height and layout keeps it; elsewhere the squeezes are worked out again.
    std::optional<SavedColumnLayout> layout;

    bool operator==(const SavedTable&) const = default;
};

}  // namespace klondike
