#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/cards/card_id.h"

namespace klondike::solver {

constexpr int kColumns = 7;
constexpr int kTalonCards = 24;
// The deepest column: six face-down cards under a king-to-ace run.
constexpr int kMaxColumnCards = 6 + kRanksPerSuit;

// A column as the solver sees it: card IDs from the bottom up, the lowest `hidden` face down.
struct SolverColumn {
    std::array<uint8_t, kMaxColumnCards> cards{};
    uint8_t size = 0;
    uint8_t hidden = 0;

    bool empty() const { return size == 0; }
    int top() const { return cards[size - 1]; }
    int faceUp() const { return size - hidden; }
};

// A pile of the game's table for fromPiles: card IDs from the bottom up with their faces.
struct PileCard {
    int id = kNoCard;
    bool up = false;
};
using Pile = std::vector<PileCard>;

// The game's table: the seven columns, the four foundation cells (by cell, as the game places
// them), the waste (bottom first) and the stock (bottom first: the last card is the next turned).
struct TablePiles {
    std::array<Pile, kColumns> columns;
    std::array<Pile, kSuitCount> foundations;
    Pile waste;
    Pile stock;
};

// A Klondike position: every card is known to the solver, face down or not.
//
// The stock and the waste are one sequence, the talon, in the order the cards are turned: the
// waste from its bottom card to its top, then the stock from its next card on. Turning the waste
// back keeps that order, and a card played from the waste only leaves it, so a draw is a move of
// the boundary `wasteSize` and the talon is always a subsequence of the dealt one.
struct SolverPosition {
    std::array<SolverColumn, kColumns> columns;
    // The rank on each suit's foundation (0 for none).
    std::array<uint8_t, kSuitCount> foundation{};
    // The game's foundation cell of each suit, -1 before its ace arrives: where a card goes on the
    // table (an ace takes the first free cell). Not part of what the position is.
    std::array<int8_t, kSuitCount> cellOfSuit{-1, -1, -1, -1};
    std::array<uint8_t, kTalonCards> talon{};
    uint8_t talonSize = 0;
    uint8_t wasteSize = 0;

    // The first position of the deal whose picture numbers run in this order: 28 column cards,
    // column 0 first and each column from the bottom, then the 24 stock cards, the last the top.
    static SolverPosition fromDeal(const std::array<int, kCardCount>& pictures);
    // The position of a table reached in play. A column whose top card is still face down has it
    // turned, as the game turns it. False (and `out` unchanged) when the piles do not hold each of
    // the 52 cards once, a foundation is not an ace-up run of one suit, or a column holds more
    // than kMaxColumnCards cards or a face-down card above a face-up one.
    static bool fromPiles(const TablePiles& piles, SolverPosition& out);

    bool won() const;
    // The first free foundation cell.
    int freeCell() const;
    // The talon's waste top, kNoCard for an empty waste.
    int wasteTop() const { return wasteSize > 0 ? talon[wasteSize - 1] : kNoCard; }
    // One pile a line, for messages: "c0: [K♠] 9♠ 8♥", face-down cards in brackets.
    std::string text() const;
};

// "A♠", "10♥", "K♦".
std::string cardText(int id);

}  // namespace klondike::solver
