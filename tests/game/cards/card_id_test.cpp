// Card identity: picture number, card ID, suit, rank, colour, the named predicates and the frame
// names of the faces.
#include <gtest/gtest.h>

#include <set>

#include "game/cards/card.h"
#include "game/cards/card_id.h"

namespace klondike {
namespace {

// Pictures count from 1 and card IDs from 0, 13 to a suit: id = suit * 13 + rank - 1. Picture 49
// has ID 48 = 3 * 13 + 9, which is the ten of diamonds.
struct Identity {
    int picture;
    int id;
    int suit;
    int rank;
    bool red;
    const char* frame;
};

// The rows sit where the arithmetic can slip: the first and last card of a suit, and ranks 9 and
// 10, where the frame number stops needing a leading zero.
const Identity kIdentities[] = {
    {1, 0, kSpades, 1, false, "s01.png"},     {9, 8, kSpades, 9, false, "s09.png"},
    {10, 9, kSpades, 10, false, "s10.png"},   {13, 12, kSpades, 13, false, "s13.png"},
    {14, 13, kHearts, 1, true, "h01.png"},    {22, 21, kHearts, 9, true, "h09.png"},
    {23, 22, kHearts, 10, true, "h10.png"},   {35, 34, kClubs, 9, false, "c09.png"},
    {36, 35, kClubs, 10, false, "c10.png"},   {39, 38, kClubs, 13, false, "c13.png"},
    {40, 39, kDiamonds, 1, true, "d01.png"},  {48, 47, kDiamonds, 9, true, "d09.png"},
    {49, 48, kDiamonds, 10, true, "d10.png"}, {52, 51, kDiamonds, 13, true, "d13.png"},
};

TEST(CardIdentity, PictureNumberGivesIdSuitRankColourAndFrame) {
    for (const auto& c : kIdentities) {
        SCOPED_TRACE("picture " + std::to_string(c.picture));
        EXPECT_EQ(cardIdFromPicture(c.picture), c.id);
        EXPECT_EQ(pictureFromCardId(c.id), c.picture);
        EXPECT_EQ(suit(c.id), c.suit);
        EXPECT_EQ(rank(c.id), c.rank);
        EXPECT_EQ(isRed(c.id), c.red);
        EXPECT_EQ(isAce(c.id), c.rank == 1);
        EXPECT_EQ(isKing(c.id), c.rank == 13);
        // The way back: suit and rank together must give the same ID.
        EXPECT_EQ(cardId(c.suit, c.rank), c.id);
        EXPECT_EQ(Card::faceFrameName(c.picture), c.frame);
    }
}

TEST(CardIdentity, EveryFaceHasItsOwnTwoDigitFrame) {
    std::set<std::string> names;
    for (int n = 1; n <= 52; ++n) {
        const std::string name = Card::faceFrameName(n);
        // One suit letter, two digits and ".png" make seven characters. The ASSERT also protects
        // the substr and stoi calls below from a shorter name.
        ASSERT_EQ(name.size(), 7u) << name;
        EXPECT_EQ(name.substr(3), ".png");
        EXPECT_EQ(std::stoi(name.substr(1, 2)), rank(n - 1)) << name;
        // The string is indexed by suit number, which fixes the order as spades 0, hearts 1, clubs
        // 2, diamonds 3.
        EXPECT_EQ(name[0], "shcd"[suit(n - 1)]) << name;
        names.insert(name);
    }
    // The set drops duplicates, so 52 entries mean that no two cards share a frame.
    EXPECT_EQ(names.size(), 52u);
    // Numbers just outside 1 to 52 give an empty name.
    EXPECT_EQ(Card::faceFrameName(0), "");
    EXPECT_EQ(Card::faceFrameName(53), "");
}

struct Pair {
    const char* name;
    int a;
    int b;
    bool opposite;
    bool aOneBelowB;
    bool aOnB;           // the column rule: a may lie on b
    bool aOnFoundation;  // the foundation rule: a may go on a foundation topped by b
};

// The king and ace rows show that ranks do not wrap round: an ace is not one above a king, nor a
// king one below an ace. Plain IDs read the same way as cardId: 14 is 13 + 1, the two of hearts.
const Pair kPairs[] = {
    {"A♠ and 2♥", 0, 14, true, true, true, false},
    {"A♠ and 2♣", 0, 27, false, true, false, false},
    {"A♠ and 2♠", 0, 1, false, true, false, false},
    {"2♠ on A♠", 1, 0, false, false, false, true},
    {"7♥ and 8♣", cardId(kHearts, 7), cardId(kClubs, 8), true, true, true, false},
    {"7♥ and 8♦", cardId(kHearts, 7), cardId(kDiamonds, 8), false, true, false, false},
    {"6♥ and 8♣", cardId(kHearts, 6), cardId(kClubs, 8), true, false, false, false},
    {"8♣ and 7♥", cardId(kClubs, 8), cardId(kHearts, 7), true, false, false, false},
    {"Q♦ and K♠", cardId(kDiamonds, 12), cardId(kSpades, 13), true, true, true, false},
    {"K♠ and A♥", cardId(kSpades, 13), cardId(kHearts, 1), true, false, false, false},
    {"A♥ and K♠", cardId(kHearts, 1), cardId(kSpades, 13), true, false, false, false},
    {"9♦ on 8♦", cardId(kDiamonds, 9), cardId(kDiamonds, 8), false, false, false, true},
    {"9♦ on 8♥", cardId(kDiamonds, 9), cardId(kHearts, 8), false, false, false, false},
};

TEST(CardIdentity, NamedPredicates) {
    for (const auto& p : kPairs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(hasOppositeColour(p.a, p.b), p.opposite);
        // Colour contrast holds both ways round, unlike the rank and placement rules, where a is
        // the card that moves.
        EXPECT_EQ(hasOppositeColour(p.b, p.a), p.opposite);
        EXPECT_EQ(isOneRankBelow(p.a, p.b), p.aOneBelowB);
        EXPECT_EQ(fitsOnColumnCard(p.a, p.b), p.aOnB);
        EXPECT_EQ(fitsOnFoundationCard(p.a, p.b), p.aOnFoundation);
        // On a real top card both foundation functions must agree; only fitsOnFoundation is also
        // tested with kNoCard, for the empty pile.
        EXPECT_EQ(fitsOnFoundation(p.a, p.b), p.aOnFoundation);
    }
}

TEST(CardIdentity, OnlyAnAceGoesOnAnEmptyFoundation) {
    for (int id = 0; id < kCardCount; ++id) {
        // True for IDs 0, 13, 26 and 39 only.
        EXPECT_EQ(fitsOnFoundation(id, kNoCard), rank(id) == kAceRank) << "card " << id;
    }
}

// The helpers are usable at compile time.
static_assert(rank(cardIdFromPicture(52)) == kKingRank);
// 38 = 2 * 13 + 12, the king of clubs.
static_assert(suit(38) == kClubs && rank(38) == 13);
static_assert(fitsOnColumnCard(cardId(kHearts, 12), cardId(kClubs, 13)));

}  // namespace
}  // namespace klondike
