#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/scripted_session.h"

// The table as `dump` shows it, the Klondike rules a player goes by, and what a move must leave
// on the table. The rules are written here again on purpose: they are the test's own idea of the
// game, not the game's code.
namespace klondike::desktop::scripted {

constexpr int kColumnCount = 7;
constexpr int kFoundationCount = 4;
constexpr int kDeckSize = 52;

struct Card {
    int id = 0;
    bool up = false;
    double x = 0;  // resting position, design units
    double y = 0;
    bool lit = false;
};
using Pile = std::vector<Card>;

int rankOf(int id);  // 1 ace .. 13 king
bool isRed(int id);
// `card` may lie on `onto` in a column.
bool fitsOnColumn(int card, int onto);

struct Table {
    std::array<Pile, kColumnCount> columns;
    std::array<Pile, kFoundationCount> foundations;
    Pile waste;
    Pile stock;  // every pile from its bottom card to its top

    static Table read(const Json& dump);
    int cardCount() const;
    bool everyColumnCardUp() const;
    // The foundation that `card` goes to: an ace to the first empty one, another card onto its
    // suit's next lower card; -1 when none takes it.
    int foundationFor(int card) const;
    // Where a tap sends the column run from `index` (or the waste's top card when `column` is
    // kFromWaste): a column 0..6, kToFoundation + a foundation, or -1. Foundations first for a
    // single card, then the leftmost column that takes it, then (a king) the leftmost empty one.
    int tapDestination(int column, int index) const;
};

constexpr int kFromWaste = -1;
constexpr int kToFoundation = 100;

// A card as a player reads it ("9♠", face-down cards in brackets) and a pile as a line of them.
std::string describe(const Card& card);
std::string describe(const Pile& pile);
// "" when both tables hold the same cards, face up or down alike, in every pile; else the piles
// that differ, as "column 3: expected ..., got ...".
std::string differences(const Table& expected, const Table& actual);
// "" when the table is sound: 52 different cards, face-down cards only in the stock and under
// face-up cards of a column, the waste and the foundations face up.
std::string unsoundness(const Table& table);

// One move of the player.
struct Step {
    enum class Kind { ToFoundation, ToColumn, Deal, TurnBack };
    Kind kind = Kind::Deal;
    int from = kFromWaste;  // a column, or kFromWaste
    int index = 0;          // the first moved card in its column, counted from the bottom
    int to = -1;            // the destination column or foundation

    // The number of cards moved (card moves only).
    int cardCount(const Table& table) const;
    std::string describe(const Table& table) const;
};

// A simple player's choice, in this order: a column's top card or the waste's to its foundation;
// a column's whole face-up run onto another column when that turns a card up (or empties the
// column while a king waits elsewhere); the waste's card onto a column; a deal from the stock;
// turning the waste back. None when nothing is left to do.
std::optional<Step> chooseStep(const Table& table);

// The table after `step`: the moved cards on top of their destination, the card they uncovered
// turned up; a deal puts the stock's top one or three cards face up on the waste, top first;
// turning back puts the waste face down on the stock, in reverse order.
Table expectedAfter(const Table& before, const Step& step, bool drawThree);

}  // namespace klondike::desktop::scripted
