/*
 * Builds solver positions from a deal or from a table in play, and prints them. Both builders lay
 * the talon out in turning order, so the stock, whose top card is last, is read backwards.
 * fromDeal() takes its input as it is, while fromPiles() checks each card as it goes and gives up
 * at the first fault. The cells recorded there are what freeCell() later searches for a free one.
 */
#include "game/solver/solver_position.h"

#include <bitset>

namespace klondike::solver {

SolverPosition SolverPosition::fromDeal(const std::array<int, kCardCount>& pictures) {
    SolverPosition p;
    int next = 0;
    for (int c = 0; c < kColumns; ++c) {
        SolverColumn& column = p.columns[c];
        for (int i = 0; i <= c; ++i) {
            column.cards[column.size++] = static_cast<uint8_t>(cardIdFromPicture(pictures[next++]));
        }
        // Column 3, for example, gets four cards with three hidden, so only its top is face up.
        column.hidden = static_cast<uint8_t>(c);
    }
    // The stock's top card is the last dealt and the first turned.
    for (int k = kCardCount - 1; k >= next; --k) {
        // With 28 cards in the columns, k runs from 51 down to 28; wasteSize stays 0, as nothing
        // is turned yet.
        p.talon[p.talonSize++] = static_cast<uint8_t>(cardIdFromPicture(pictures[k]));
    }
    return p;
}

// Works on a local position and copies it to `out` only at the end, which keeps `out` unchanged on
// failure.
bool SolverPosition::fromPiles(const TablePiles& piles, SolverPosition& out) {
    SolverPosition p;
    std::bitset<kCardCount> seen;
    // Accepts each card ID once; the range is tested first because the ID then indexes the bitset.
    auto take = [&seen](int id) {
        if (id < 0 || id >= kCardCount || seen[static_cast<size_t>(id)]) {
            return false;
        }
        seen.set(static_cast<size_t>(id));
        return true;
    };
    for (int c = 0; c < kColumns; ++c) {
        const Pile& pile = piles.columns[c];
        // Tested before any card is stored, so the writes below stay inside the column's array.
        if (pile.size() > static_cast<size_t>(kMaxColumnCards)) {
            return false;
        }
        SolverColumn& column = p.columns[c];
        for (const PileCard& card : pile) {
            // Until a face-up card comes, hidden equals size. After one they differ, so a later
            // face-down card is refused.
            if (!take(card.id) || (!card.up && column.hidden != column.size)) {
                return false;
            }
            if (!card.up) {
                ++column.hidden;
            }
            column.cards[column.size++] = static_cast<uint8_t>(card.id);
        }
        if (column.size > 0 && column.hidden == column.size) {
            --column.hidden;
        }
    }
    for (int cell = 0; cell < kSuitCount; ++cell) {
        const Pile& pile = piles.foundations[cell];
        for (size_t k = 0; k < pile.size(); ++k) {
            const int id = pile[k].id;
            // take() comes first, so rank() and suit() only see IDs in range. Index 0 must hold an
            // ace, index 1 a two, and so on.
            if (!take(id) || rank(id) != static_cast<int>(k) + 1 ||
                (k > 0 && suit(id) != suit(pile[0].id))) {
                return false;
            }
        }
        if (!pile.empty()) {
            const int s = suit(pile[0].id);
            if (p.cellOfSuit[s] >= 0) {
                return false;
            }
            p.cellOfSuit[s] = static_cast<int8_t>(cell);
            p.foundation[s] = static_cast<uint8_t>(pile.size());
        }
    }
    if (piles.waste.size() + piles.stock.size() > static_cast<size_t>(kTalonCards)) {
        return false;
    }
    for (const PileCard& card : piles.waste) {
        if (!take(card.id)) {
            return false;
        }
        p.talon[p.talonSize++] = static_cast<uint8_t>(card.id);
    }
    // The boundary is fixed here, between the waste just stored and the stock that follows.
    p.wasteSize = p.talonSize;
    for (auto card = piles.stock.rbegin(); card != piles.stock.rend(); ++card) {
        if (!take(card->id)) {
            return false;
        }
        p.talon[p.talonSize++] = static_cast<uint8_t>(card->id);
    }
    // Duplicates were refused above, so a full set means that each card appears exactly once.
    if (!seen.all()) {
        return false;
    }
    out = p;
    return true;
}

bool SolverPosition::won() const {
    for (uint8_t f : foundation) {
        if (f != kRanksPerSuit) {
            return false;
        }
    }
    return true;
}

// A cell is free when no suit has claimed it: with 0 and 2 taken the answer is 1, and with all
// four taken it is -1.
int SolverPosition::freeCell() const {
    for (int cell = 0; cell < kSuitCount; ++cell) {
        bool used = false;
        for (int8_t c : cellOfSuit) {
            used = used || c == cell;
        }
        if (!used) {
            return cell;
        }
    }
    return -1;
}

std::string cardText(int id) {
    static const char* const ranks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"♠", "♥", "♣", "♦"};
    if (id < 0 || id >= kCardCount) {
        return "?";
    }
    // Ranks count from 1 and the array from 0, hence the shift.
    return std::string(ranks[rank(id) - 1]) + suits[suit(id)];
}

std::string SolverPosition::text() const {
    std::string out;
    for (int c = 0; c < kColumns; ++c) {
        out += "c" + std::to_string(c) + ":";
        for (int i = 0; i < columns[c].size; ++i) {
            const std::string name = cardText(columns[c].cards[i]);
            out += " " + (i < columns[c].hidden ? "[" + name + "]" : name);
        }
        out += "\n";
    }
    out += "f:";
    for (int s = 0; s < kSuitCount; ++s) {
        // Listed by suit, not by table cell, showing just the top card, or "-" for an empty
        // foundation.
        out += " " + (foundation[s] > 0 ? cardText(cardId(s, foundation[s])) : std::string("-"));
    }
    out += "\nw:";
    for (int k = 0; k < wasteSize; ++k) {
        out += " " + cardText(talon[k]);
    }
    out += "\ns:";
    for (int k = wasteSize; k < talonSize; ++k) {
        out += " " + cardText(talon[k]);
    }
    return out + "\n";
}

}  // namespace klondike::solver
