#pragma once

#include <array>
#include <string>
#include <vector>

namespace klondike {
class KlondikeDealer;
}

namespace klondike::robot {

// One card as the robot sees it: its ID and whether its face is up.
struct SeenCard {
    int id = 0;
    bool up = false;
    bool operator==(const SeenCard&) const = default;
};

using SeenPile = std::vector<SeenCard>;  // bottom card first

// A pile of the table.
struct PileRef {
    enum Kind { Column, Foundation, Waste, Stock };
    Kind kind = Column;
    int index = 0;  // column 0..6 or foundation 0..3
    bool operator==(const PileRef&) const = default;
    std::string describe() const;
};

// The table as the robot reads it from the dealer's piles, and as it expects it after a move.
struct TableModel {
    std::array<SeenPile, 7> columns;
    std::array<SeenPile, 4> foundations;
    SeenPile waste;
    SeenPile stock;

    bool operator==(const TableModel&) const = default;

    static TableModel read(const KlondikeDealer& dealer);

    SeenPile& pile(PileRef ref);
    const SeenPile& pile(PileRef ref) const;
    int foundationCards() const;
    int faceDownColumnCards() const;
    // "c0: 9s 8h [7c] | ..." with face-down cards in brackets.
    std::string describe() const;

    // The card rules as a player knows them.
    // May `card` go on foundation `f` as it lies?
    bool fitsFoundation(int card, int f) const;
    // May `card` (with the cards above it) go on column `c` as it lies?
    bool fitsColumn(int card, int c) const;
    // The foundation for `card`: the one of its suit, else (an ace) the first empty one; -1 none.
    int foundationFor(int card) const;

    // Breaches of the table's lasting rules, one line each (empty when sound): the columns hold
    // face-down cards under one face-up run in alternating colours; the stock is face down; the
    // waste and the foundations are face up, each foundation one suit from its ace upwards.
    std::vector<std::string> breaches(bool idle) const;
};

// Card names as a player writes them: rank (A 2..9 T J Q K) and suit (s h c d).
std::string cardName(int id);

// Every card ID 0..51 lies in exactly one of the dealer's piles and no other list holds a card.
// Returns the breaches, one line each.
std::vector<std::string> partitionBreaches(const KlondikeDealer& dealer);

}  // namespace klondike::robot
