// Table geometry: anchor points and pile pictures per layout and screen, the column layout rule
// after a deal, layout switches mid-game, squeezing long columns and the reverse re-layout.
#include <gtest/gtest.h>

#include "dealer_fixture.h"
#include "engine/sprite.h"

namespace klondike::testing {
namespace {

// Checks where the dealer rests its cards and pile pictures, first for each row of a table of
// layouts and then through changes in a running game. Each row reaches the parameterised tests
// through GetParam, after SetUp has started a table with its height and mode. The later tests lay
// out chosen piles, call one dealer operation and step frames until the cards arrive. Two
// positions matter throughout: the card position is where a card belongs and changes at once,
// while the node position catches up during the move. Squeezing takes two calls in order, since
// checkNarrowPos sets the column states that narrowPosition then acts on.
struct Layout {
    const char* name;
    float height;
    int mode;
    float topY;
    float columnY;
    float foundationX;  // the first foundation
    float stockX;
    float wasteX;  // the waste point (fan slot 2)
};

// In the normal modes the rows hang from the top edge, so the 88 extra points of the tall screen
// raise 369 to 457 and 278 to 366. In reverse mode they are measured from the bottom and stay at
// 111 and 202 on both screens. Left-handed rows change x values alone.
const Layout kLayouts[] = {
    {"Normal480", kShortScreen, kNormal, 369, 278, 24, 294, 249},
    {"Normal568", kTallScreen, kNormal, 457, 366, 24, 294, 249},
    {"LeftHanded480", kShortScreen, kLeftHanded, 369, 278, 159, 24, 114},
    {"LeftHanded568", kTallScreen, kLeftHanded, 457, 366, 159, 24, 114},
    {"Reverse480", kShortScreen, kReverse, 111, 202, 24, 294, 249},
    {"Reverse568", kTallScreen, kReverse, 111, 202, 24, 294, 249},
    {"ReverseLeftHanded568", kTallScreen, kReverse | kLeftHanded, 111, 202, 159, 24, 114},
};

// SetUp does not call the fixture's own, so start() has to do all the preparation these tests
// need.
class LayoutTest : public DealerTest, public ::testing::WithParamInterface<Layout> {
  protected:
    void SetUp() override { start(GetParam().height, GetParam().mode); }
};

// Both checks are non-fatal, so a wrong x does not hide a wrong y, and the message shows the whole
// point.
void expectPoint(engine::Vec2 actual, float x, float y, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, x) << what << " at " << pointText(actual);
    EXPECT_FLOAT_EQ(actual.y, y) << what << " at " << pointText(actual);
}

TEST_P(LayoutTest, AnchorPointsAndPilePictures) {
    const Layout& l = GetParam();
    expectPoint(dealer().getAnchorPos(KlondikeDealer::kFoundationAnchor), l.foundationX, l.topY,
                "first foundation");
    expectPoint(dealer().getAnchorPos(KlondikeDealer::kColumnAnchor), 24, l.columnY, "column 0");
    expectPoint(dealer().getAnchorPos(KlondikeDealer::kStockAnchor), l.stockX, l.topY, "stock");
    // The deal starts at x = -24, left of the screen edge and level with the columns, whichever
    // side the stock is on.
    expectPoint(dealer().getAnchorPos(KlondikeDealer::kDealStartAnchor), -24, l.columnY,
                "deal start");
    expectPoint(dealer().getAnchorPos(KlondikeDealer::kWasteAnchor), l.wasteX, l.topY, "waste");
    // The mode is a set of bits, so each one is tested on its own; the last row of the table has
    // both set.
    EXPECT_EQ(dealer().getIsReverse(), (l.mode & kReverse) != 0);
    EXPECT_EQ(dealer().getIsDeckLeft(), (l.mode & kLeftHanded) != 0);
    EXPECT_EQ(dealer().getRowW(), 45);
    EXPECT_EQ(dealer().getFaceUpGap(), 20);

    struct Picture {
        int tag;
        const char* file;
        float x, y;
    };
    std::vector<Picture> pictures;
    // Tags 10 to 13 belong to the foundations, 14 to the stock and 20 to 26 to the columns. With
    // the first foundation at 159, the fourth stands at 159 + 135 = 294.
    for (int i = 0; i < 4; ++i) {
        pictures.push_back({10 + i, "bg/f01.png", l.foundationX + 45.0f * i, l.topY});
    }
    pictures.push_back({14, "bg/f03.png", l.stockX, l.topY});
    for (int j = 0; j < 7; ++j) {
        pictures.push_back({20 + j, "bg/f02.png", 24.0f + 45.0f * j, l.columnY});
    }
    int found = 0;
    for (const auto& child : dealer().getChildren()) {
        const int tag = child->getTag();
        // The range also takes in the unused tags 15 to 19, so a stray picture there would push
        // the count above twelve.
        if (tag >= 10 && tag <= 26) {
            ++found;
        }
    }
    EXPECT_EQ(found, 12) << "twelve pile pictures, the waste has none";
    for (const auto& p : pictures) {
        auto* sprite = dynamic_cast<engine::Sprite*>(dealer().getChildByTag(p.tag));
        // A fatal check, because the lines below dereference the sprite.
        ASSERT_NE(sprite, nullptr) << "picture tag " << p.tag;
        EXPECT_EQ(sprite->pictureName(), p.file) << "tag " << p.tag;
        EXPECT_EQ(sprite->getLocalZOrder(), -1) << "tag " << p.tag;
        EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f) << "tag " << p.tag;
        expectPoint(sprite->getPosition(), p.x, p.y, "picture tag " + std::to_string(p.tag));
        // At scale 0.5 this means a picture 100 wide. Neighbours 45 apart therefore overlap by 5.
        EXPECT_FLOAT_EQ(sprite->getBoundingBox().size.width, 50.0f) << "tag " << p.tag;
    }
}

TEST_P(LayoutTest, DealRestsEveryCardByTheColumnRule) {
    const Layout& l = GetParam();
    const bool reverse = (l.mode & kReverse) != 0;
    dealAndSettle();
    for (int c = 0; c < 7; ++c) {
        ASSERT_EQ(column(c).size(), static_cast<size_t>(c + 1)) << text();
        for (int i = 0; i <= c; ++i) {
            const Card* card = column(c)[static_cast<size_t>(i)].get();
            // Index 0 is the bottom card. Every card under the top one is face down after a deal,
            // so all gaps are 10. On the short screen the top of column 6 rests at 278 - 60 = 218;
            // in reverse mode it rests at 202 and the bottom card at 202 + 60 = 262.
            const float y = reverse ? l.columnY + 10.0f * (c - i) : l.columnY - 10.0f * i;
            const std::string what = "column " + std::to_string(c) + " card " + std::to_string(i);
            expectPoint(card->getCardPosition(), 24.0f + 45.0f * c, y, what);
            expectPoint(card->getPosition(), 24.0f + 45.0f * c, y, what + " (node)");
            EXPECT_EQ(card->getFaceSide(), i == c) << what;
            // The whole column shares one z-order, so the value does not tell which card lies on
            // top.
            EXPECT_EQ(card->getLocalZOrder(), 52) << what;
            // The deck position packs column and index into one number: card 2 of column 3 has 32.
            // Stock cards count from 100, so the two ranges cannot meet.
            EXPECT_EQ(card->getDeckPos(), 10 * c + i) << what;
            EXPECT_EQ(card->getPlayPos(), 0) << what;
            EXPECT_EQ(card->getAbility(), 0) << what;
            EXPECT_FLOAT_EQ(card->getScale(), 0.5f) << what;
        }
    }
    // The columns take 1 + 2 + ... + 7 = 28 of the 52 cards.
    ASSERT_EQ(stock().size(), 24u);
    for (size_t k = 0; k < stock().size(); ++k) {
        const Card* card = stock()[k].get();
        expectPoint(card->getCardPosition(), l.stockX, l.topY, "stock card");
        expectPoint(card->getPosition(), l.stockX, l.topY, "stock card (node)");
        EXPECT_FALSE(card->getFaceSide());
        EXPECT_EQ(card->getLocalZOrder(), 0);
        EXPECT_EQ(card->getDeckPos(), 100 + static_cast<int>(k));
    }
    EXPECT_TRUE(waste().empty());
    for (int f = 0; f < 4; ++f) {
        EXPECT_TRUE(cell(f).empty());
    }
    for (int j = 0; j < 7; ++j) {
        // -1 marks a column with normal gaps that is waiting for neither a squeeze nor a restore.
        EXPECT_EQ(dealer().getNarrowState(j), -1);
    }
    EXPECT_EQ(pileIntegrity(dealer()), "");
}

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// The rule with face-up cards inside a column: 10 after a face-down card, 20 after a face-up one;
// in reverse mode the top card rests at columnY and the pile climbs.
TEST_F(DealerTest, ColumnRuleGapsFollowTheFaces) {
    table("c2: #Ks #Qh 9s 8h 7c");
    // Two gaps of 10 follow the face-down cards, marked # in the table text, then two of 20 follow
    // the 9 and the 8: 278, 268, 258, 238, 218. The top card's own face adds no gap.
    const float expected[] = {278, 268, 258, 238, 218};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(dealer().columnCardPosition(2, static_cast<int>(i), false).y, expected[i])
            << "card " << i << " of " << pileText(column(2));
        EXPECT_FLOAT_EQ(dealer().columnCardPosition(2, static_cast<int>(i), false).x, 114.0f);
    }
    start(kShortScreen, kReverse);
    table("c2: #Ks #Qh 9s 8h 7c");
    // Top (index 4) at 202; above it the face-up 8 and 9 lie 20 apart, the face-down ones 10.
    const float reverse[] = {262, 252, 242, 222, 202};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(dealer().columnCardPosition(2, static_cast<int>(i), false).y, reverse[i])
            << "reverse, card " << i << " of " << pileText(column(2));
    }
    // Squeezed: 5 after every card, 12.5 more after a face-up one.
    EXPECT_FLOAT_EQ(dealer().columnCardPosition(2, 0, true).y, 202 + 5 * 4 + 12.5f * 2);
    // The climb starts at the top card, so squeezing leaves it where it was.
    EXPECT_FLOAT_EQ(dealer().columnCardPosition(2, 4, true).y, 202);
}

// Lays a game in progress that touches every kind of pile, for the layout switches.
const char* const kGameInProgress =
    "c0: Ks Qh; c1: #5d 9c; c3: #2c #3c Jd; f0: As..3s; f2: Ah; w: 4c 6d@1 7d@2; s: 8d 9d Td";

TEST_F(DealerTest, ReverseSwitchMovesEveryPileToItsNewPlace) {
    table(kGameInProgress);
    EXPECT_FALSE(dealer().changeCardPosition(kLeftHanded)) << "bit 0 equals the current mode";
    EXPECT_FALSE(dealer().getIsDeckLeft()) << "nothing changes, even though bit 1 differs";
    EXPECT_FLOAT_EQ(column(0)[0]->getCardPosition().y, 278);

    ASSERT_TRUE(dealer().changeCardPosition(kReverse));
    EXPECT_TRUE(dealer().getIsReverse());
    // Columns by the reverse rule, in 0.25 s.
    EXPECT_FLOAT_EQ(column(0)[0]->getCardPosition().y, 222) << "K♠ under a face-up Q♥";
    EXPECT_FLOAT_EQ(column(0)[1]->getCardPosition().y, 202);
    // The gaps below the jack both follow face-down cards: 202 + 10 + 10.
    EXPECT_FLOAT_EQ(column(3)[0]->getCardPosition().y, 222);
    EXPECT_FLOAT_EQ(column(3)[2]->getCardPosition().y, 202);
    // The stock jumps at once.
    expectPoint(stock().back()->getPosition(), 294, 111, "stock");
    // 15 frames are exactly the 0.25 s of the column move, and only half of the top row's 0.5 s.
    world().frames(15);
    expectPoint(column(3)[1]->getPosition(), 159, 212, "column 3 after 0.25 s");
    EXPECT_NE(cell(0).back()->getPosition().y, 111.0f) << "the top row takes 0.5 s";
    world().frames(15);
    // Only foundations 0 and 2 hold cards in this game.
    for (int f : {0, 2}) {
        for (const auto& card : cell(f)) {
            expectPoint(card->getPosition(), 24.0f + 45.0f * f, 111, "foundation card");
            expectPoint(card->getCardPosition(), 24.0f + 45.0f * f, 111, "foundation rest");
        }
    }
    // Fan slots lie 20 apart and slot 2 is the waste point itself. The slot comes from the card,
    // not from its index in the pile.
    const float slots[] = {209, 229, 249};
    for (const auto& card : waste()) {
        expectPoint(card->getPosition(), slots[card->getPlayPos()], 111, "waste card");
    }
    for (int i = 0; i < 4; ++i) {
        expectPoint(dealer().getChildByTag(10 + i)->getPosition(), 24.0f + 45.0f * i, 111,
                    "foundation picture");
    }
    expectPoint(dealer().getChildByTag(14)->getPosition(), 294, 111, "stock picture");
    for (int j = 0; j < 7; ++j) {
        expectPoint(dealer().getChildByTag(20 + j)->getPosition(), 24.0f + 45.0f * j, 202,
                    "column picture");
    }
    // The game in progress holds 17 cards: 7 in columns, 4 on foundations, 3 in the waste and 3 in
    // the stock.
    EXPECT_EQ(pileIntegrity(dealer(), 17), "");

    // And back again.
    ASSERT_TRUE(dealer().changeCardPosition(kNormal));
    settle();
    // Back in normal mode the jack lies under two face-down cards: 278 - 10 - 10.
    EXPECT_FLOAT_EQ(column(3)[2]->getPosition().y, 258);
    expectPoint(stock().front()->getPosition(), 294, 369, "stock");
}

TEST_F(DealerTest, LeftHandedSwitchMovesTheTopRowOnly) {
    table(kGameInProgress);
    // Copied before the switch, so that any movement of the column card would show against it.
    const engine::Vec2 columnCard = column(3)[2]->getPosition();
    ASSERT_TRUE(dealer().changeDeckPosition(true));
    EXPECT_TRUE(dealer().getIsDeckLeft());
    EXPECT_FALSE(dealer().getIsReverse());
    world().frames(30);
    EXPECT_EQ(column(3)[2]->getPosition(), columnCard) << "columns stay";
    // Foundation 2 stands two steps of 45 right of the first one: 159 + 90.
    expectPoint(cell(2).back()->getPosition(), 249, 369, "foundation 2");
    expectPoint(stock().back()->getPosition(), 24, 369, "stock");
    const float slots[] = {74, 94, 114};
    for (const auto& card : waste()) {
        expectPoint(card->getPosition(), slots[card->getPlayPos()], 369, "waste card");
        expectPoint(card->getCardPosition(), slots[card->getPlayPos()], 369, "waste rest");
    }
    expectPoint(dealer().getChildByTag(14)->getPosition(), 24, 369, "stock picture");
    expectPoint(dealer().getChildByTag(10)->getPosition(), 159, 369, "foundation picture");
    EXPECT_TRUE(dealer().changeDeckPosition(false));
    world().frames(30);
    expectPoint(stock().back()->getPosition(), 294, 369, "stock");
}

// 4 face-down and 11 face-up cards: the top would rest at 278 - 140 - 100 = 38, below 79.
const char* const kLongColumn = "c1: #Ac #2c #3c #4c Kd Qs Jh Ts 9h 8s 7h 6s 5h 4s 3h";

TEST_F(DealerTest, LongColumnIsSqueezedAndRestoredThroughStateZero) {
    table(kLongColumn + std::string("; c4: 2s"));
    // True reports that some column is in state 1, which asks the caller to run narrowPosition.
    EXPECT_TRUE(dealer().checkNarrowPos(0));
    EXPECT_EQ(dealer().getNarrowState(1), 1);
    EXPECT_EQ(dealer().getNarrowState(4), -1) << "a short column stays";
    EXPECT_TRUE(dealer().narrowPosition(true));
    world().frames(9);
    for (size_t i = 0; i < column(1).size(); ++i) {
        // Counts the face-up cards under card i; the first four are face down and add only 5 each.
        // The top card, i = 14, has ten of them, so it rests at 278 - 70 - 125 = 83 instead of 38.
        const int faceUpBelow = i > 4 ? static_cast<int>(i) - 4 : 0;
        const float y = 278 - 5.0f * i - 12.5f * faceUpBelow;
        expectPoint(column(1)[i]->getPosition(), 69, y, "squeezed card " + std::to_string(i));
        expectPoint(column(1)[i]->getCardPosition(), 69, y, "squeezed rest");
    }
    // Still too long: examined in state 1, stays 1, and narrowPosition is asked for again.
    EXPECT_TRUE(dealer().checkNarrowPos(0));
    EXPECT_EQ(dealer().getNarrowState(1), 1);

    // Take four cards away: 11 cards, 7 face up: 278 - 100 - 60 = 118 >= 79, normal gaps fit.
    ASSERT_EQ(dealer().replaceCell(1, 5, 3, false, false, 0, 1), 0);
    // The cards have to come to rest first, so that the positions compared below come from the
    // restoring layout alone.
    settle();
    EXPECT_TRUE(dealer().checkNarrowPos(0));
    EXPECT_EQ(dealer().getNarrowState(1), 0) << "to be restored";
    EXPECT_FALSE(dealer().checkNarrowPos(0)) << "state 0 is left alone, no column in state 1";
    EXPECT_EQ(dealer().getNarrowState(1), 0);
    // This call lays out the column in state 0 with normal gaps and ends the cycle by setting it
    // to -1. Until then state 0 persists, however often the check runs.
    dealer().narrowPosition(true);
    EXPECT_EQ(dealer().getNarrowState(1), -1);
    settle();
    for (size_t i = 0; i < column(1).size(); ++i) {
        EXPECT_EQ(column(1)[i]->getPosition(),
                  dealer().columnCardPosition(1, static_cast<int>(i), false))
            << "restored card " << i;
    }
    EXPECT_FALSE(dealer().checkNarrowPos(0));
}

TEST_F(DealerTest, ReverseColumnIsSqueezedNearTheTopEdge) {
    start(kShortScreen, kReverse);
    // Bottom card: 202 + 10 x 14 + 10 x 10 = 442 >= 480 - 79.
    table(kLongColumn);
    EXPECT_TRUE(dealer().checkNarrowPos(0));
    EXPECT_EQ(dealer().getNarrowState(1), 1);
    dealer().narrowPosition(true);
    settle();
    // The bottom card comes down from 442 to 202 + 70 + 125 = 397, which is under the limit of 480
    // - 79 = 401.
    EXPECT_FLOAT_EQ(column(1).front()->getPosition().y, 202 + 5.0f * 14 + 12.5f * 10);
    EXPECT_FLOAT_EQ(column(1).back()->getPosition().y, 202);
    // A short reverse column is left alone.
    start(kShortScreen, kReverse);
    // Its bottom card rests at 202 + 20 + 10 = 232, far below 401.
    table("c1: #Ac Kd Qs");
    EXPECT_FALSE(dealer().checkNarrowPos(0));
}

TEST_F(DealerTest, RePositionLaysOutTheTouchedColumnsInReverseMode) {
    start(kShortScreen, kReverse);
    table("c0: #2c #3c 9h; c2: #4c Ts; c5: Kd");
    // A negative pile on either side is refused, so there is nothing to lay out.
    EXPECT_FALSE(dealer().rePosition(-1, 2, 0, false, false, false));
    EXPECT_FALSE(dealer().rePosition(0, -1, 0, false, false, false));
    // The nine goes from column 0 onto the ten of column 2.
    ASSERT_EQ(dealer().replaceRow(0, 2, 0, false), 0);
    // The card has to change piles first: rePosition works from the columns as they stand after
    // the move.
    ASSERT_TRUE(dealer().rePosition(0, 2, 0, false, false, false));
    world().frames(6);
    // Column 0: the two face-down cards, laid out as if the top were face up.
    expectPoint(column(0)[0]->getPosition(), 24, 212, "column 0 bottom");
    expectPoint(column(0)[1]->getPosition(), 24, 202, "column 0 top");
    // Column 2: the moved nine rests at 202, the ten above it at 222, the face-down card at 232.
    expectPoint(column(2)[2]->getPosition(), 114, 202, "moved nine");
    expectPoint(column(2)[1]->getPosition(), 114, 222, "ten");
    expectPoint(column(2)[0]->getPosition(), 114, 232, "face-down four");
    // Deep moves take 0.2 s.
    table("c0: Ks Qh Jc Td 9s 8h; c1: #2c");
    // Depth counts the cards lying on the one that is picked up, so 5 moves all six.
    ASSERT_EQ(dealer().replaceCell(0, 1, 5, false, false, 0, 1), 0);
    world().frames(6);
    ASSERT_TRUE(dealer().rePosition(0, 1, 5, false, false, false));
    world().frames(6);
    // At 0.1 s the cards must still be under way. This tells the slower deep move from the 0.1 s
    // move above.
    EXPECT_NE(column(1)[0]->getPosition(), column(1)[0]->getCardPosition()) << "0.2 s";
    world().frames(6);
    EXPECT_EQ(column(1)[0]->getPosition(), column(1)[0]->getCardPosition());
    // Six face-up cards above it: 202 + 10 x 6 + 10 x 5.
    EXPECT_FLOAT_EQ(column(1)[0]->getCardPosition().y, 312);
}

}  // namespace
}  // namespace klondike::testing
