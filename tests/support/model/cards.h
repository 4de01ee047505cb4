#pragma once

#include <string>

// The card rules as a player knows them, written here for the tests on purpose: they are the
// tests' own idea of the game, not the game's code. A card is named by its ID 0..51: suit = ID / 13
// (spades, hearts, clubs, diamonds), rank = ID % 13 + 1 (1 ace .. 13 king), hearts and diamonds
// red.
namespace klondike::model {

constexpr int kDeckSize = 52;
constexpr int kRanks = 13;
constexpr int kAce = 1;
constexpr int kKing = 13;
// The top card of an empty pile.
constexpr int kNoCard = -1;

int suitOf(int id);
int rankOf(int id);  // 1 ace .. 13 king
bool isRed(int id);
bool isAce(int id);
bool isKing(int id);
// `card` may lie on `onto` in a column: one rank lower, the other colour.
bool fitsOnColumn(int card, int onto);
// `card` may go on a foundation topped by `top`: an ace on an empty one (kNoCard), else the
// next rank of the same suit.
bool fitsOnFoundation(int card, int top);
// "A♠", "10♥", "K♦"; "?ID" for an ID outside the deck.
std::string cardName(int id);

}  // namespace klondike::model
