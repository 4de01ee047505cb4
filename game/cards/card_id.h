#pragma once

#include <cstdint>

// Card identity: a card is named by its picture number 1..52 and its card ID, picture number - 1.
// Suit = ID / 13 (spades, hearts, clubs, diamonds), rank = ID % 13 + 1 (1 ace .. 13 king), colour
// by the parity of the suit. Every rule of the game reads a card through these helpers.
namespace klondike {

constexpr int kCardCount = 52;
constexpr int kRanksPerSuit = 13;
constexpr int kSuitCount = 4;
constexpr int kAceRank = 1;
constexpr int kKingRank = 13;

// Suit indices.
constexpr int kSpades = 0;
constexpr int kHearts = 1;
constexpr int kClubs = 2;
constexpr int kDiamonds = 3;

constexpr int cardIdFromPicture(int pictureNumber) {
    return pictureNumber - 1;
}
constexpr int pictureFromCardId(int cardId) {
    return cardId + 1;
}
constexpr int suit(int cardId) {
    return cardId / kRanksPerSuit;
}
// 1 ace .. 13 king.
constexpr int rank(int cardId) {
    return cardId % kRanksPerSuit + 1;
}
// The card ID of a suit and rank.
constexpr int cardId(int suitIndex, int rankValue) {
    return suitIndex * kRanksPerSuit + rankValue - 1;
}
constexpr bool isRed(int cardId) {
    return suit(cardId) % 2 == 1;
}
constexpr bool isAce(int cardId) {
    return cardId % kRanksPerSuit == 0;
}
constexpr bool isKing(int cardId) {
    return rank(cardId) == kKingRank;
}
constexpr bool hasOppositeColour(int a, int b) {
    return (suit(a) - suit(b)) % 2 != 0;
}
constexpr bool hasSameSuit(int a, int b) {
    return suit(a) == suit(b);
}
// True when `lower` is exactly one rank below `upper` (whatever the suits).
constexpr bool isOneRankBelow(int lower, int upper) {
    return upper % kRanksPerSuit - lower % kRanksPerSuit == 1;
}
// The column rule: `card` may lie on `onto`.
constexpr bool fitsOnColumnCard(int card, int onto) {
    return isOneRankBelow(card, onto) && hasOppositeColour(card, onto);
}
// The foundation rule: `card` may lie on the foundation whose top card is `top`.
constexpr bool fitsOnFoundationCard(int card, int top) {
    return hasSameSuit(card, top) && isOneRankBelow(top, card);
}
// The top card of an empty pile.
constexpr int kNoCard = -1;
// The foundation rule for any foundation: an ace on an empty one (top kNoCard), otherwise
// fitsOnFoundationCard.
constexpr bool fitsOnFoundation(int card, int top) {
    return top == kNoCard ? isAce(card) : fitsOnFoundationCard(card, top);
}

}  // namespace klondike
