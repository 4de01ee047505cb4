// Carrying out moves: where the placed cards rest, their z-orders, how long they take and what the
// piles hold afterwards; dragging and refused drops; turning the uncovered card.
#include <gtest/gtest.h>

#include <cctype>

#include "dealer_fixture.h"

namespace klondike::testing {
namespace {

TEST_F(DealerTest, DroppedRunRestsBelowTheFaceUpCards) {
    table("c0: #Kc #Qc 9s; c3: #2h 8h 7c 6d", 10);
    // Arguments are source, target and depth from the top card, so depth 2 takes three cards. The
    // last flag makes the waste the source; the source number is then 4, which without the flag is
    // column 4.
    ASSERT_EQ(dealer().replaceRow(3, 0, 2, false), 0);
    ASSERT_EQ(column(0).size(), 6u) << text();
    EXPECT_EQ(ids(column(0)),
              (std::vector<int>{id("Kc"), id("Qc"), id("9s"), id("8h"), id("7c"), id("6d")}));
    EXPECT_EQ(column(3).size(), 1u);
    // Two face-down gaps of 10 and the face-up nine's 20 put the first moved card 40 below the
    // column's start; the next follow 20 apart.
    const float y[] = {278 - 40, 278 - 60, 278 - 80};
    for (size_t k = 0; k < 3; ++k) {
        const Card* card = column(0)[3 + k].get();
        EXPECT_EQ(card->getCardPosition(), engine::Vec2(24, y[k])) << cardName(card->getCardID());
        // The z-order is the move count after counting this card, plus 52: 63, 64 and 65. Later
        // moves therefore lie above earlier ones and above dealt cards at 52.
        EXPECT_EQ(card->getLocalZOrder(), 10 + 1 + static_cast<int>(k) + 52);
        EXPECT_EQ(card->getAbility(), 0);
    }
    EXPECT_EQ(dealer().getMoveCount(), 13);
    EXPECT_EQ(framesToLand(world(), column(0)[3].get()), 6) << "0.1 s";
    EXPECT_EQ(placed_, 0) << "a drop sends no event";
}

TEST_F(DealerTest, DroppedRunInReverseModeClimbsFromTheColumnTop) {
    start(kShortScreen, kReverse);
    table("c0: 9s; c3: 8h 7c 6d");
    ASSERT_EQ(dealer().replaceRow(3, 0, 2, false), 0);
    // The moved cards rest 20 apart above the column top; rePosition moves the others later.
    EXPECT_FLOAT_EQ(column(0)[1]->getCardPosition().y, 202 + 40);
    EXPECT_FLOAT_EQ(column(0)[2]->getCardPosition().y, 202 + 20);
    EXPECT_FLOAT_EQ(column(0)[3]->getCardPosition().y, 202);
}

TEST_F(DealerTest, DroppedWasteCardGivesBackItsSlot) {
    table("c2: 8c; w: 4d 6d@1 7h@2", 5);
    // The return value is the fan slot the card left, which undo later needs to put it back; the
    // card itself is reset to slot 0.
    ASSERT_EQ(dealer().replaceRow(4, 2, 0, true), 2);
    EXPECT_EQ(column(2).back()->getCardID(), id("7h"));
    EXPECT_EQ(column(2).back()->getPlayPos(), 0);
    EXPECT_EQ(column(2).back()->getCardPosition(), engine::Vec2(114, 258));
    EXPECT_EQ(column(2).back()->getLocalZOrder(), 58);
    EXPECT_EQ(waste().size(), 2u);
    EXPECT_EQ(waste().back()->getPlayPos(), 1) << "the cards below keep their slots";
}

TEST_F(DealerTest, ReplaceRowRefusesWhatIsNotThere) {
    table("c0: 9s; c1: 8h");
    EXPECT_EQ(dealer().replaceRow(-1, 0, 0, false), -1);
    EXPECT_EQ(dealer().replaceRow(1, -1, 0, false), -1);
    EXPECT_EQ(dealer().replaceRow(2, 0, 0, false), -1) << "empty source";
    EXPECT_EQ(dealer().replaceRow(1, 0, 1, false), -1) << "only one card in the source";
    EXPECT_EQ(dealer().replaceRow(4, 0, 0, true), -1) << "empty waste";
    EXPECT_EQ(pileIntegrity(dealer(), 2), "");
    EXPECT_EQ(dealer().getMoveCount(), 0);
}

TEST_F(DealerTest, DroppedCardOnAFoundation) {
    table("f1: As..3s; c4: #Kd 4s; w: 2h@1", 7);
    ASSERT_EQ(dealer().placeFreeCell(4, 1, 0, false), 0);
    EXPECT_EQ(cell(1).back()->getCardID(), id("4s"));
    EXPECT_EQ(cell(1).back()->getCardPosition(), engine::Vec2(69, 369));
    EXPECT_EQ(cell(1).back()->getLocalZOrder(), 7 + 52) << "z-order before the count grows";
    EXPECT_EQ(dealer().getMoveCount(), 8);
    EXPECT_EQ(column(4).size(), 1u);
    EXPECT_EQ(framesToLand(world(), cell(1).back().get()), 6);
    ASSERT_EQ(dealer().placeFreeCell(4, 0, 0, true), 1) << "the waste card's slot";
    EXPECT_EQ(cell(0).back()->getPlayPos(), 0);
    EXPECT_TRUE(waste().empty());
    EXPECT_EQ(dealer().placeFreeCell(-1, 0, 0, false), -1);
    EXPECT_EQ(dealer().placeFreeCell(4, -1, 0, false), -1);
    EXPECT_EQ(placed_, 0);
}

// One move with its expected duration. With toCell or fromCell set, an index of 0 to 3 names a
// foundation and 4 the waste; otherwise it names a column. speed 0 is a tap, 1 an automatic move
// and 2 an undo.
struct Timing {
    const char* name;
    const char* table;
    int from, to;
    bool toCell, fromCell;
    int8_t speed;
    int frames;
};

// In the speed 0 rows, columns 3 apart take 9 frames and columns 4 apart 15. The waste has index
// 4, so foundation 1 is near and foundation 0 far. Column 2 to foundation 2 takes 15 although both
// are at x 114. Speeds 1 and 2 take 6 frames even across the table.
const Timing kTimings[] = {
    {"column 1 to column 4", "c1: 7h; c4: 8s", 1, 4, false, false, 0, 9},
    {"column 1 to column 5", "c1: 7h; c5: 8s", 1, 5, false, false, 0, 15},
    {"waste to foundation 1", "w: 2h; f1: Ah", 4, 1, true, true, 0, 9},
    {"waste to foundation 0", "w: 2h; f0: Ah", 4, 0, true, true, 0, 15},
    {"column 2 to foundation 2", "c2: 2h; f2: Ah", 2, 2, true, false, 0, 15},
    {"automatic, far", "c6: 2h; f0: Ah", 6, 0, true, false, 1, 6},
    {"undo, far", "c6: 2h; f0: Ah", 0, 6, false, true, 2, 6},
};

class PlacementTiming : public DealerTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(PlacementTiming, DurationByDistanceAndSpeed) {
    const Timing& t = GetParam();
    table(t.table);
    ASSERT_GE(dealer().replaceCell(t.from, t.to, 0, t.toCell, t.fromCell, 0, t.speed), 0);
    // The piles change within the call and only the drawing lags behind, so the travelling card is
    // already the top of its target.
    const Card* moved = t.toCell ? cell(t.to).back().get() : column(t.to).back().get();
    EXPECT_EQ(framesToLand(world(), moved), t.frames) << t.name << text();
    EXPECT_EQ(placed_, 1) << "the event follows the move";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacementTiming, ::testing::ValuesIn(kTimings),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 // googletest accepts only letters, digits and underscores in
                                 // these names, so "automatic, far" becomes automatic__far. The
                                 // cast matters because isalnum is undefined for negative char
                                 // values.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST_F(DealerTest, TappedRunSendsOnePlacedAtTheEndOfItsMove) {
    table("c0: 9s; c1: #Kd 8h 7c 6h", 3);
    ASSERT_EQ(dealer().replaceCell(1, 0, 2, false, false, 0, 0), 0);
    EXPECT_EQ(ids(column(0)), (std::vector<int>{id("9s"), id("8h"), id("7c"), id("6h")}));
    for (size_t k = 1; k < 4; ++k) {
        EXPECT_EQ(column(0)[k]->getCardPosition(), engine::Vec2(24, 278 - 20.0f * k));
        EXPECT_EQ(column(0)[k]->getLocalZOrder(), 3 + static_cast<int>(k) + 52);
    }
    world().frames(8);
    EXPECT_EQ(placed_, 0);
    // The event comes with the landing frame, the ninth for neighbouring columns, and not when the
    // piles change.
    world().frames(1);  // 0.15 s
    EXPECT_EQ(placed_, 1);
    settle();
    EXPECT_EQ(placed_, 1) << "once, however many cards move";
    EXPECT_EQ(pileIntegrity(dealer(), 5), "");
}

TEST_F(DealerTest, TappedCardsInReverseModeAndToAFoundation) {
    start(kShortScreen, kReverse);
    table("c0: 9s; c1: #Kd 8h 7c; f3: Ad..5d; w: 6d@2");
    ASSERT_EQ(dealer().replaceCell(1, 0, 1, false, false, 0, 0), 0);
    EXPECT_FLOAT_EQ(column(0)[1]->getCardPosition().y, 222);
    EXPECT_FLOAT_EQ(column(0)[2]->getCardPosition().y, 202);
    ASSERT_EQ(dealer().replaceCell(4, 3, 0, true, true, 0, 0), 2) << "the waste card's slot";
    EXPECT_EQ(cell(3).back()->getCardPosition(), engine::Vec2(159, 111));
    EXPECT_EQ(cell(3).back()->getPlayPos(), 0);
    EXPECT_EQ(dealer().replaceCell(-1, 0, 0, false, false, 0, 0), -1);
    EXPECT_EQ(dealer().replaceCell(0, -1, 0, false, false, 0, 0), -1);
}

// Undo carries a card back onto the waste at its old slot and on top of the waste.
TEST_F(DealerTest, UndoBringsACardBackToItsWasteSlot) {
    table("c3: 8s 7h; w: 2c 4d@1", 9);
    // An arbitrary marker that shows whether the way back to the waste touches the ability value.
    column(3).back()->setAbility(33);
    takeLog();
    // Target 4 with the first flag set is the waste; the two 2s at the end are the slot to return
    // to and the undo speed.
    ASSERT_EQ(dealer().replaceCell(3, 4, 0, true, false, 2, 2), 0);
    EXPECT_TRUE(logged(takeLog(), "back_to_deck_play_pos:2"));
    ASSERT_EQ(waste().size(), 3u);
    const Card* back = waste().back().get();
    EXPECT_EQ(back->getCardID(), id("7h"));
    EXPECT_EQ(back->getPlayPos(), 2);
    EXPECT_EQ(back->getCardPosition(), engine::Vec2(249, 369));
    // On the waste the z-order follows the place in the pile and not the move count: the third
    // card gets 26, a second card 25.
    EXPECT_EQ(back->getLocalZOrder(), 26) << "on top of the waste";
    EXPECT_EQ(back->getAbility(), 33) << "left as it was";
    EXPECT_EQ(dealer().getMoveCount(), 10);
    EXPECT_EQ(framesToLand(world(), back), 6);
    EXPECT_EQ(placed_, 1);
}

TEST_F(DealerTest, DragMovesTheRunAboveEverythingAndReleaseRestoresEveryZOrder) {
    dealAndSettle();
    dealer().openDeck(true, false);
    dealer().replaceCell(6, 1, 0, false, false, 0, 0);  // some placed cards with their own z-orders
    settle();
    // Takes the z-orders in a fixed order, columns first and bottom cards first, so that two
    // snapshots compare element by element. Column 0 has one card, which makes index 1 the bottom
    // card of column 1.
    auto zOrders = [this] {
        std::vector<int> z;
        for (int c = 0; c < 7; ++c) {
            for (const auto& card : column(c)) {
                z.push_back(card->getLocalZOrder());
            }
        }
        for (const auto& card : waste()) {
            z.push_back(card->getLocalZOrder());
        }
        return z;
    };
    const std::vector<int> before = zOrders();
    const int moveCount = dealer().getMoveCount();
    // Column 1 holds a face-down card, its face-up top and the placed card: drag the two top ones.
    ASSERT_EQ(column(1).size(), 3u);
    for (int step = 1; step <= 5; ++step) {
        // Each call passes the whole offset from the resting point, not the step since the last
        // call: five calls end at (15, -20), not at their sum (45, -60).
        dealer().moveByCard(1, 1, engine::Vec2(3.0f * step, -4.0f * step), false, false);
        world().frames(1);
    }
    EXPECT_EQ(column(1)[1]->getPosition(), column(1)[1]->getCardPosition() + engine::Vec2(15, -20));
    EXPECT_EQ(column(1)[2]->getPosition(), column(1)[2]->getCardPosition() + engine::Vec2(15, -20));
    // A drag lifts cards to move count + 105 + index in the column, above the placed cards, which
    // got at most move count + 52.
    EXPECT_EQ(column(1)[1]->getLocalZOrder(), moveCount + 105 + 1);
    EXPECT_EQ(column(1)[2]->getLocalZOrder(), moveCount + 105 + 2);
    EXPECT_EQ(column(1)[0]->getLocalZOrder(), before[1]) << "the face-down card stays";
    EXPECT_EQ(dealer().getChildren().back().get(), column(1)[2].get()) << "drawn above all";
    // The last flag means release; the offset then plays no part, since the cards return to their
    // resting points and z-orders.
    dealer().moveByCard(1, 1, engine::Vec2(160, 200), false, true);
    EXPECT_EQ(zOrders(), before) << "every z-order exactly as before the drag";
    EXPECT_EQ(column(1)[1]->getAbility(), 0);
    EXPECT_EQ(framesToLand(world(), column(1)[2].get()), 6) << "back in 0.1 s";
    // Within the column the cards are drawn bottom first, as before.
    std::vector<const engine::Node*> order;
    // Restored z-orders can be equal, so the child list is read too: column 1 must appear in it
    // bottom card first, or cards would be drawn over the wrong neighbours.
    for (const auto& child : dealer().getChildren()) {
        for (const auto& card : column(1)) {
            if (child.get() == card.get()) {
                order.push_back(card.get());
            }
        }
    }
    ASSERT_EQ(order.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(order[i], column(1)[i].get()) << "drawing order in column 1";
    }
}

TEST_F(DealerTest, ReleaseWithoutADragPutsTheCardsJustAboveThePlacedOnes) {
    table("c2: 9s 8h; w: 4c", 4);
    // With no drag before it there is no remembered z-order to restore, so the cards get move
    // count + 53 + index: 57 and 58.
    dealer().moveByCard(2, 1, engine::Vec2(), false, true);
    EXPECT_EQ(column(2)[0]->getLocalZOrder(), 4 + 53 + 0);
    EXPECT_EQ(column(2)[1]->getLocalZOrder(), 4 + 53 + 1);
    takeLog();
    dealer().moveByCard(4, 0, engine::Vec2(), true, true);
    EXPECT_EQ(waste()[0]->getLocalZOrder(), 4 + 53);
    EXPECT_TRUE(logged(takeLog(), "move_by_countede"));
    // Nothing for a negative pile or an empty column.
    dealer().moveByCard(-1, 0, engine::Vec2(5, 5), false, false);
    dealer().moveByCard(5, 0, engine::Vec2(5, 5), false, false);
    EXPECT_EQ(pileIntegrity(dealer(), 3), "");
}

// A card whose drag was refused on a column, then brought back to the waste by undo, must
// restore the z-order it has on the waste after its next refused drag, not the column's.
TEST_F(DealerTest, RefusedDragAfterUndoRestoresTheCurrentZOrder) {
    table("c0: 4h; w: 2c 3c@1");
    const int slot = dealer().replaceCell(4, 0, 0, false, true, 0, 0);  // the tap
    ASSERT_EQ(slot, 1);
    settle();
    const int onColumn = column(0).back()->getLocalZOrder();
    dealer().moveByCard(0, 0, engine::Vec2(10, 10), false, false);
    // This first refused drag leaves behind whatever the card remembers of its column z-order; the
    // later one on the waste must not bring that value back.
    dealer().moveByCard(0, 0, engine::Vec2(10, 10), false, true);
    settle();
    ASSERT_EQ(column(0).back()->getLocalZOrder(), onColumn);
    dealer().replaceCell(0, 4, 0, true, false, static_cast<int8_t>(slot), 2);  // the undo
    settle();
    const Card* card = waste().back().get();
    const int onWaste = card->getLocalZOrder();
    ASSERT_EQ(onWaste, 25);
    dealer().moveByCard(4, 0, engine::Vec2(-10, -30), true, false);
    EXPECT_GT(card->getLocalZOrder(), 100) << "dragged above everything";
    dealer().moveByCard(4, 0, engine::Vec2(), true, true);
    EXPECT_EQ(card->getLocalZOrder(), onWaste) << "not the column's " << onColumn;
    EXPECT_EQ(card->getAbility(), 0);
}

TEST_F(DealerTest, RefusedSelectionShakes) {
    table("c1: 9s 8h 7c; w: 2d");
    EXPECT_TRUE(dealer().replaceFailed(1, 2, false));
    // 6 frames are 0.1 s, a quarter of the shake, where the tilt is at 15 degrees. Depth 2 is the
    // bottom card of three, so index 0 turns.
    world().frames(6);
    EXPECT_NEAR(column(1)[0]->getRotation(), 15.0f, 1e-3) << "the card at depth 2";
    EXPECT_FLOAT_EQ(column(1)[2]->getRotation(), 0.0f);
    EXPECT_TRUE(dealer().replaceFailed(1, 2, false)) << "already shaking: not again";
    // 18 more frames complete 0.4 s from the first call; a second shake begun at frame 6 would
    // still be running.
    world().frames(18);
    EXPECT_NEAR(column(1)[0]->getRotation(), 0.0f, 1e-3) << "one shake of 0.4 s";
    EXPECT_FALSE(column(1)[0]->isRunningAnyAction());
    EXPECT_TRUE(dealer().replaceFailed(4, 0, true));
    world().frames(6);
    EXPECT_NEAR(waste()[0]->getRotation(), 15.0f, 1e-3);
    EXPECT_FALSE(dealer().replaceFailed(-1, 0, false));
    EXPECT_FALSE(dealer().replaceFailed(3, 0, false)) << "empty column";
}

TEST_F(DealerTest, UncoveredCardTurnsUpAndUndoTurnsItDown) {
    EXPECT_EQ(dealer().openFrontCard(false), -1) << "every column empty";
    table("c1: Ks; c2: #5c; c4: #7d");
    // With true the search only reports the lowest column whose top card is face down; with false
    // it also turns that card, and so the next search finds column 4.
    EXPECT_EQ(dealer().openFrontCard(true), 2) << "found, turn left for later";
    EXPECT_FALSE(column(2).back()->getFaceSide());
    EXPECT_EQ(dealer().openFrontCard(false), 2);
    EXPECT_TRUE(column(2).back()->getFaceSide());
    settle();
    EXPECT_TRUE(column(2).back()->getPicture(Card::kFaceTag)->isVisible());
    EXPECT_EQ(dealer().openFrontCard(false), 4);
    EXPECT_EQ(dealer().openFrontCard(false), -1) << "every top card is up";
    EXPECT_FALSE(dealer().closeFrontCard(-1));
    EXPECT_TRUE(dealer().closeFrontCard(2));
    EXPECT_FALSE(column(2).back()->getFaceSide());
    EXPECT_TRUE(dealer().closeFrontCard(2)) << "already face down: nothing, still true";
    EXPECT_FALSE(column(2).back()->getFaceSide());
    // Of these calls only the negative column fails; an empty or already turned one has nothing to
    // do and counts as done.
    EXPECT_TRUE(dealer().closeFrontCard(0)) << "empty column";
    settle();
    EXPECT_TRUE(column(2).back()->getPicture(Card::kBackTag)->isVisible());
}

}  // namespace
}  // namespace klondike::testing
