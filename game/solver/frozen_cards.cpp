#include "game/solver/frozen_cards.h"

#include <array>

namespace klondike::solver {

namespace {

uint64_t bit(int card) {
    return uint64_t{1} << card;
}

// The cards of the suit below this one.
uint64_t lowerInSuit(int card) {
    return (bit(card) - 1) & ~(bit(cardId(suit(card), kAceRank)) - 1);
}

// The cards it may lie on in a column (none for a king). Suits alternate in colour: s ^ 1 and
// s ^ 3 are the other colour.
uint64_t parents(int card) {
    if (isKing(card)) {
        return 0;
    }
    const int s = suit(card);
    return bit(cardId(s ^ 1, rank(card) + 1)) | bit(cardId(s ^ 3, rank(card) + 1));
}

struct Candidate {
    int card;
    // The cards beneath it in its column.
    uint64_t beneath;
};

}  // namespace

uint64_t frozenCards(const SolverPosition& p) {
    std::array<Candidate, kCardCount> set{};
    int n = 0;
    for (const SolverColumn& column : p.columns) {
        uint64_t beneath = 0;
        for (int i = 0; i < column.size && i <= column.hidden; ++i) {
            const int card = column.cards[i];
            if (i > 0 && !isKing(card)) {
                set[n++] = {card, beneath};
            }
            beneath |= bit(card);
        }
    }
    // Drops every card that has a way out needing no buried card, until none is left to drop.
    for (bool dropped = true; dropped && n > 0;) {
        dropped = false;
        uint64_t buried = 0;
        for (int k = 0; k < n; ++k) {
            buried |= set[k].beneath;
        }
        // A card home comes back only onto a card one rank up in the other colour that tops a
        // column (a king never): with both of those buried, it stays home.
        uint64_t unavailable = buried;
        for (int s = 0; s < kSuitCount; ++s) {
            for (int r = 1; r <= p.foundation[s]; ++r) {
                const int card = cardId(s, r);
                if ((buried & parents(card)) == parents(card)) {
                    unavailable |= bit(card);
                }
            }
        }
        for (int k = 0; k < n;) {
            const int card = set[k].card;
            const bool stuck =
                (buried & bit(card)) != 0 || ((buried & lowerInSuit(card)) != 0 &&
                                              (unavailable & parents(card)) == parents(card));
            if (stuck) {
                ++k;
            } else {
                set[k] = set[--n];
                dropped = true;
            }
        }
    }
    uint64_t buried = 0;
    for (int k = 0; k < n; ++k) {
        buried |= set[k].beneath;
    }
    return buried;
}

}  // namespace klondike::solver
