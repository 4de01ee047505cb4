#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/model/cards.h"

// The table as a test reads it (from the game's piles or from a dump), and the lasting rules a
// sound table keeps.
namespace klondike::model {

constexpr int kColumnCount = 7;
constexpr int kFoundationCount = 4;

struct Card {
    int id = 0;
    bool up = false;
    double x = 0;  // resting position in design units, where the reader knows it
    double y = 0;
    bool lit = false;  // highlighted by a hint, where the reader knows it
};
using Pile = std::vector<Card>;  // bottom card first

// A pile of the table.
struct PileRef {
    enum Kind { Column, Foundation, Waste, Stock };
    Kind kind = Column;
    int index = 0;  // column 0..6 or foundation 0..3
    bool operator==(const PileRef&) const = default;
    std::string describe() const;
};

constexpr PileRef column(int c) {
    return {PileRef::Column, c};
}
constexpr PileRef foundation(int f) {
    return {PileRef::Foundation, f};
}
constexpr PileRef kWaste{PileRef::Waste, 0};
constexpr PileRef kStock{PileRef::Stock, 0};

struct Table {
    std::array<Pile, kColumnCount> columns;
    std::array<Pile, kFoundationCount> foundations;
    Pile waste;
    Pile stock;

    Pile& pile(PileRef ref);
    const Pile& pile(PileRef ref) const;
    int cardCount() const;
    int foundationCards() const;
    int faceDownColumnCards() const;
    bool everyColumnCardUp() const { return faceDownColumnCards() == 0; }

    // May `card` go on foundation `f` as it lies?
    bool fitsFoundation(int card, int f) const;
    // May `card` (with the cards above it) go on column `c` as it lies? A king on an empty one.
    bool fitsColumn(int card, int c) const;
    // The foundation for `card`: the one whose top it follows, else (an ace) the first empty
    // one; -1 when none takes it.
    int foundationFor(int card) const;
    // Where a tap sends the card `depth` below the top of `from` with those above it: a
    // foundation that takes it (the top card only), else the first column from the left where it
    // fits, else (a king, not from a foundation) the first empty column.
    std::optional<PileRef> tapDestination(PileRef from, int depth) const;

    // "c0: 9♠ 8♥ [7♣] | ..." with face-down cards in brackets.
    std::string describe() const;
};

// A card as a player reads it ("9♠", face-down cards in brackets) and a pile as a line of them.
std::string describe(const Card& card);
std::string describe(const Pile& pile);
// Both tables hold the same cards, face up or down alike, in every pile (places and lights are
// not compared).
bool sameCards(const Table& a, const Table& b);
// "" when sameCards; else the piles that differ, one line each: "column 3: expected ..., got ...".
std::string differences(const Table& expected, const Table& actual);

// Breaches of the table's lasting rules, one line each (empty when sound): the 52 cards each once;
// the columns hold face-down cards under one face-up run in alternating colours, and (idle: no
// card still on its way) a face-up top card; the stock is face down; the waste and the
// foundations are face up, each foundation one suit from its ace upwards.
std::vector<std::string> breaches(const Table& table, bool idle);
// The lines joined, each ending in a newline ("" for none).
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace klondike::model
