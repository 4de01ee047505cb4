/*
 * Derives suit, rank and colour from a card's ID by arithmetic and builds the two stacking rules
 * and the printed name on them.
 */
#include "tests/support/model/cards.h"

namespace klondike::model {

int suitOf(int id) {
    return id / kRanks;
}

int rankOf(int id) {
    return id % kRanks + 1;
}

bool isRed(int id) {
    return suitOf(id) % 2 == 1;
}

bool isAce(int id) {
    return rankOf(id) == kAce;
}

bool isKing(int id) {
    return rankOf(id) == kKing;
}

// Example: 6♥ (ID 18) fits on 7♠ (ID 6), as the ranks are 6 and 7 and the colours differ.
bool fitsOnColumn(int card, int onto) {
    return rankOf(onto) == rankOf(card) + 1 && isRed(onto) != isRed(card);
}

bool fitsOnFoundation(int card, int top) {
    if (top == kNoCard) {
        return isAce(card);
    }
    return suitOf(top) == suitOf(card) && rankOf(top) + 1 == rankOf(card);
}

std::string cardName(int id) {
    static const char* const kRankNames[] = {"A", "2", "3",  "4", "5", "6", "7",
                                             "8", "9", "10", "J", "Q", "K"};
    static const char* const kSuitNames[] = {"♠", "♥", "♣", "♦"};
    // Keeps a bad ID from indexing past the name arrays; kNoCard prints as "?-1".
    if (id < 0 || id >= kDeckSize) {
        return "?" + std::to_string(id);
    }
    return std::string(kRankNames[rankOf(id) - 1]) + kSuitNames[suitOf(id)];
}

}  // namespace klondike::model
