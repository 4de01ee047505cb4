// Touches on the table: claiming, tap against drag, picking up, dropping, the stock, the column
// under a point, the hint marks and the back key.
#include <cmath>
#include <functional>

#include "engine/touch.h"
#include "game/scene/scene_state.h"
#include "scene_fixture.h"

namespace klondike::testing {
namespace {

using klondike::testing::PrintTo;

using namespace scene_state;

// The fixture for touches, which tests send in two ways: down, move, up and the tap and drag
// helpers go through the engine's dispatcher, while touchAt builds a touch for a test that calls
// the scene's handlers itself. Most tests deal a Layout whose few possible moves are known, touch
// a card, let the animations settle, then read piles, positions and the move history.
class TouchTest : public SceneTest {
  protected:
    // The column must hold a card, since back() on an empty list is undefined. The pointer does
    // not own the card.
    Card* top(int column) { return dealer().getRowCards(column).back().get(); }
    // A touch object at a GL point, as the engine hands it to listeners.
    engine::Touch touchAt(engine::Vec2 gl) {
        engine::Touch touch;
        // The same point goes in twice, in GL and in UI coordinates, so that the two agree
        // whichever a listener reads.
        touch.begin(1, gl, context().view()->convertToUI(gl));
        return touch;
    }
};

TEST_F(TouchTest, ATouchWhileTouchesAreOffIsNotClaimed) {
    // start() and not startInPlay(): the deal must still be running, as touches are off only until
    // it lands.
    start();
    ASSERT_FALSE(scene().getIsTouchActive()) << "touches are off while the first deal lands";
    advance(1.f);
    // Drops the entries of the start, so that the one looked for below can only come from this
    // touch.
    takeLog();
    engine::Touch touch = touchAt(columnCardPoint(0));
    EXPECT_FALSE(scene().onTouchBegan(&touch, nullptr));
    EXPECT_TRUE(logged(takeLog(), "touch_active_false"));
    EXPECT_FALSE(scene().isScheduled("scheduleTouchHoldCounter"));

    // Through the dispatcher: the later phases of an unclaimed touch do not reach the scene.
    const Table dealt = table();
    down(columnCardPoint(0));
    // Play begins between the down and the move, so touches are on by the time the move and the
    // lift arrive. They must still be ignored: the claim is decided once, at the down.
    waitForPlay();
    move(columnCardPoint(0) + engine::Vec2(40.f, -60.f));
    up(columnCardPoint(0) + engine::Vec2(40.f, -60.f));
    settle();
    EXPECT_EQ(scene().getSelectedPile(), -1);
    EXPECT_FALSE(scene().getIsDragging());
    EXPECT_EQ(table(), dealt);
    EXPECT_TRUE(scene().getMoveHistory().empty());
}

TEST_F(TouchTest, ATouchInPlayIsClaimedAndTimed) {
    startInPlay();
    // An empty part of the table: the scene claims and times a touch there too, not just one on a
    // card.
    engine::Touch touch = touchAt(engine::Vec2(160.f, 150.f));
    EXPECT_TRUE(scene().onTouchBegan(&touch, nullptr));
    EXPECT_TRUE(scene().isScheduled("scheduleTouchHoldCounter"));
    advance(0.5f);
    // The clock runs in frames, so the time may be off by about one of them; 0.02 s is slightly
    // more than a sixtieth of a second.
    EXPECT_NEAR(scene().getTouchHoldTime(), 0.5f, 0.02f);
    scene().onTouchEnded(&touch, nullptr);
    EXPECT_FALSE(scene().isScheduled("scheduleTouchHoldCounter"));
}

struct TapOrDrag {
    const char* name;
    float hold;  // seconds before the move
    // From the card's resting place, in GL units, so a negative y is downwards.
    engine::Vec2 offset;
    bool isTap;
};

class TapOrDragTest : public TouchTest, public ::testing::WithParamInterface<TapOrDrag> {};

// Both conditions have to hold. A flick of (80, -120), about 144 units, stays a tap without a
// hold, and so do 4 units after 0.1 s; 5 units after 0.1 s make a drag, sideways or upwards.
TEST_P(TapOrDragTest, ATouchBecomesADragOnlyAfterAHoldAndFiveUnits) {
    const TapOrDrag& c = GetParam();
    // With the ace on column 0 the two outcomes cannot be confused: a tap plays it to a foundation
    // and records a move, while a drop this close to its own column is refused and records none.
    startInPlay({}, Layout{.columns = {"As"}});
    Card* ace = top(0);
    const engine::Vec2 rest = ace->getCardPosition();
    takeLog();
    down(rest);
    advance(c.hold);
    move(rest + c.offset);
    EXPECT_EQ(scene().getIsDragging(), !c.isTap);
    if (!c.isTap) {
        // The whole offset counts from the start of the touch; the five units that began the drag
        // are not taken off.
        EXPECT_EQ(ace->getPosition(), rest + c.offset) << "the card follows the finger";
    }
    up(rest + c.offset);
    settle();
    if (c.isTap) {
        EXPECT_TRUE(logged(takeLog(), "touch_only"));
        EXPECT_EQ(dealer().getCellCards(0).size(), 1u) << "tapped to its foundation";
        EXPECT_EQ(scene().getMoveHistory().size(), 1u);
    } else {
        // Column 0 is dealt a single card, so a size of 1 means the ace is still there.
        EXPECT_EQ(dealer().getRowCards(0).size(), 1u) << "the drop was refused";
        EXPECT_EQ(ace->getPosition(), rest) << "sent back to its place";
        EXPECT_TRUE(scene().getMoveHistory().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, TapOrDragTest,
    ::testing::Values(TapOrDrag{"QuickFlickFarAway", 0.f, {80.f, -120.f}, true},
                      TapOrDrag{"FourUnitsAcross", 0.1f, {4.f, 0.f}, true},
                      TapOrDrag{"FourUnitsDown", 0.1f, {0.f, -4.f}, true},
                      TapOrDrag{"FiveUnitsAcrossAfterAHold", 0.1f, {5.f, 0.f}, false},
                      TapOrDrag{"FiveUnitsUpAfterAHold", 0.1f, {0.f, 5.f}, false},
                      TapOrDrag{"FiveUnitsTooSoon", 0.f, {5.f, 0.f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, ADragStaysADragWhenTheFingerComesBack) {
    startInPlay({}, Layout{.columns = {"As"}});
    const engine::Vec2 rest = top(0)->getCardPosition();
    down(rest);
    advance(0.1f);
    move(rest + engine::Vec2(30.f, 0.f));
    // Back at an offset of zero, where a fresh distance check would call it a tap. The drag has to
    // stick, or the lift would play the ace to its foundation.
    move(rest);
    EXPECT_TRUE(scene().getIsDragging());
    up(rest);
    settle();
    EXPECT_TRUE(scene().getMoveHistory().empty()) << "a drop on its own column is no tap";
}

TEST_F(TouchTest, ARunIsPickedUpFromTheTouchedCardAndDroppedOnAColumn) {
    startInPlay({}, Layout{.columns = {"", "", "8h Ks", "7c Kh", "9s"}});
    // The 7c goes onto the 8h and makes a run of two; column 2 grows from its three dealt cards to
    // four.
    dragColumn(3, 0, columnDropPoint(2));
    ASSERT_EQ(dealer().getRowCards(2).size(), 4u);
    // The touch lands on the 8h, under the 7c: both go.
    down(columnCardPoint(2, 1));
    // Depth counts from the top of the column: 0 would be the 7c, 1 is the 8h below it.
    EXPECT_EQ(scene().getSelectedDepth(), 1);
    // Lifted at once and in place, this is a tap, and the run finds its own target: the 9s on
    // column 4, whose five cards become seven.
    up(columnCardPoint(2, 1));
    settle();
    EXPECT_EQ(dealer().getRowCards(4).size(), 7u) << table().describe();
    EXPECT_EQ(nameOf(dealer().getRowCards(4).back()->getCardID()), "7c");
}

TEST_F(TouchTest, ATapOnACardWithNowhereToGoShakesItAndRecordsNothing) {
    // Every top card is a spade, so no column accepts another's card, and without an ace in sight
    // the empty foundations accept none either.
    startInPlay({}, Layout{.columns = {"Ks", "Qs", "Js", "Ts", "9s", "8s", "7s"}});
    tapAt(top(3)->getCardPosition());
    EXPECT_TRUE(top(3)->isRunningAnyAction()) << "it shakes";
    EXPECT_NE(top(3)->getRotation(), 0.f);
    // Longer than the shake, which must leave the card exactly upright.
    advance(0.5f);
    EXPECT_EQ(top(3)->getRotation(), 0.f);
    EXPECT_TRUE(scene().getMoveHistory().empty());
    EXPECT_EQ(scene().getPlayMoveCount(), 0);
}

TEST_F(TouchTest, AFoundationCardCanBeTakenBackByATap) {
    startInPlay({}, Layout{.columns = {"As", "", "2s", "3h"}});
    tapColumn(0);
    // The 2s could also go onto the 3h; the foundation, which now holds the ace, comes first.
    tapColumn(2);
    ASSERT_EQ(dealer().getCellCards(0).size(), 2u);
    // From the foundation the 2s has one place to go, the red 3h on column 3.
    tapFoundation(0);
    EXPECT_EQ(dealer().getCellCards(0).size(), 1u);
    EXPECT_EQ(nameOf(top(3)->getCardID()), "2s");
    EXPECT_TRUE(scene().getMoveHistory().back().fromCell);
}

TEST_F(TouchTest, TheStockDealsWhenTouchedAndNothingMoreHappensWhenTheFingerLifts) {
    startInPlay();
    down(stockPoint());
    // Checked before the finger lifts: the stock acts on the down, unlike a card, which waits to
    // see whether it is tapped or dragged.
    EXPECT_EQ(dealer().getCellCards(kWasteCell).size(), 3u);
    EXPECT_TRUE(scene().getIsOnStock());
    advance(0.2f);
    // Held and moved far enough for a drag, had the touch begun on a card.
    move(stockPoint() + engine::Vec2(-80.f, -150.f));
    up(stockPoint() + engine::Vec2(-80.f, -150.f));
    settle();
    EXPECT_EQ(dealer().getCellCards(kWasteCell).size(), 3u);
    // 24 cards in the stock less the three drawn. The draw is one move in the history, however
    // many cards it turns.
    EXPECT_EQ(dealer().getDeckCards().size(), 21u);
    EXPECT_EQ(scene().getMoveHistory().size(), 1u);
    for (const auto& card : dealer().getCellCards(kWasteCell)) {
        EXPECT_EQ(card->getPosition(), card->getCardPosition()) << "nothing was dragged";
    }
}

// A second finger takes the first touch away (the engine cancels it): the dragged cards go back
// where they came from, as after a refused drop, whatever pile they were taken from.
struct CancelledDrag {
    const char* name;
    Layout layout;
    std::function<void(TouchTest&)> prepare;  // play up to the pick-up
    // Called after prepare, because the waste and foundation cards lie at their points only then.
    std::function<engine::Vec2(TouchTest&)> from;
    std::function<const KlondikeDealer::CardList&(TouchTest&)>
        pile;  // the dragged card is this pile's top
};

class CancelledDragTest : public TouchTest, public ::testing::WithParamInterface<CancelledDrag> {};

TEST_P(CancelledDragTest, ASecondTouchSendsTheDraggedCardsBack) {
    const CancelledDrag& c = GetParam();
    startInPlay({}, c.layout);
    c.prepare(*this);
    // Table, move count and z-order are read after prepare, which itself records a move in the
    // waste and foundation cases, and before the pick-up, so that they show the state the cancel
    // must restore.
    const Table before = table();
    const size_t moves = scene().getMoveHistory().size();
    Card* dragged = c.pile(*this).back().get();
    const int zOrder = dragged->getLocalZOrder();
    const engine::Vec2 from = c.from(*this);
    down(from);
    advance(0.1f);
    for (int i = 1; i <= 3; ++i) {
        move(from + engine::Vec2(15.f * i, -25.f * i));
    }
    ASSERT_TRUE(scene().getIsDragging());
    ASSERT_NE(dragged->getPosition(), dragged->getCardPosition()) << "picked up";

    // The first finger is never lifted: the cancel alone has to end its drag, and the up below
    // belongs to the second.
    down(engine::Vec2(160.f, 150.f));  // the second finger, on an empty part of the table
    up(engine::Vec2(160.f, 150.f));
    settle();
    EXPECT_EQ(dragged->getPosition(), dragged->getCardPosition()) << "back in its place";
    EXPECT_EQ(dragged->getLocalZOrder(), zOrder) << "its z-order restored";
    EXPECT_FALSE(scene().getIsDragging());
    EXPECT_EQ(table(), before) << table().describe();
    EXPECT_EQ(scene().getMoveHistory().size(), moves);

    // The next drag starts afresh from the card's place.
    down(from);
    advance(0.1f);
    move(from + engine::Vec2(10.f, 0.f));
    // An offset left over from the cancelled drag, which had reached (45, -75), would show here.
    EXPECT_EQ(dragged->getPosition(), dragged->getCardPosition() + engine::Vec2(10.f, 0.f));
    up(from + engine::Vec2(10.f, 0.f));
    settle();
    EXPECT_EQ(dragged->getPosition(), dragged->getCardPosition());
}

INSTANTIATE_TEST_SUITE_P(
    Piles, CancelledDragTest,
    ::testing::Values(CancelledDrag{"ColumnCard", Layout{.columns = {"", "", "9s"}},
                                    [](TouchTest&) {},
                                    [](TouchTest& t) { return t.columnCardPoint(2); },
                                    [](TouchTest& t) -> const KlondikeDealer::CardList& {
                                        // The reference return type is written out because a
                                        // lambda without it would return a list by value, not the
                                        // dealer's own.
                                        return t.dealer().getRowCards(2);
                                    }},
                      CancelledDrag{"WasteCard", Layout{.columns = {"Ks"}},
                                    [](TouchTest& t) {
                                        t.touchStock();
                                        // Lets the drawn cards land, so that the drag starts from
                                        // a card at rest.
                                        t.advance(0.3f);
                                    },
                                    [](TouchTest& t) { return t.wastePoint(); },
                                    [](TouchTest& t) -> const KlondikeDealer::CardList& {
                                        return t.dealer().getCellCards(kWasteCell);
                                    }},
                      CancelledDrag{"FoundationCard", Layout{.columns = {"As"}},
                                    [](TouchTest& t) { t.tapColumn(0); },
                                    [](TouchTest& t) { return t.foundationPoint(0); },
                                    [](TouchTest& t) -> const KlondikeDealer::CardList& {
                                        return t.dealer().getCellCards(0);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A waste card that shakes (it has nowhere to go) and is shifted along the fan by the next deal
// within the shake stands upright in its new place.
TEST_F(TouchTest, AShakingWasteCardShiftedByTheNextDealEndsUpright) {
    // The named stock cards are red twos to fours, which fit on none of the black sevens to kings,
    // and no ace is home: whichever is on top of the waste can only shake.
    startInPlay({}, Layout{.columns = {"Ks", "Qs", "Js", "Ts", "9s", "8s", "7s"},
                           .stock = "2h 3h 4h 2d 3d 4d"});
    touchStock();
    advance(0.3f);
    // Kept by pointer, since the next draw covers this card and it is no longer the last of the
    // pile.
    Card* shaking = dealer().getCellCards(kWasteCell).back().get();
    tapAt(wastePoint());
    ASSERT_NE(shaking->getRotation(), 0.f) << "it shakes";
    touchStock();  // within the shake: the fan shifts
    ASSERT_NE(dealer().getCellCards(kWasteCell).back().get(), shaking);
    settle();
    advance(0.5f);
    EXPECT_EQ(shaking->getRotation(), 0.f);
    EXPECT_EQ(shaking->getPosition(), shaking->getCardPosition());
    EXPECT_EQ(shaking->getScale(), dealer().getCellCards(kWasteCell)[0]->getScale());
}

struct ColumnEdge {
    const char* name;
    Layout layout;
    int from;
    float dropX;
    int to;
};

class ColumnEdgeTest : public TouchTest, public ::testing::WithParamInterface<ColumnEdge> {};

// Through the engine's dispatcher, which brings a point far outside the frame within reach.
TEST_P(ColumnEdgeTest, APointBeyondTheOuterColumnsCountsAsTheOuterColumn) {
    const ColumnEdge& c = GetParam();
    startInPlay({}, c.layout);
    // The height is that of the target column, so only x is put to the test.
    const float y = columnDropPoint(c.to).y;
    dragColumn(c.from, 0, engine::Vec2(c.dropX, y));
    // The 7c fits on the 8h and nowhere else. Had the point been given to another column, the drop
    // would be refused and the 8h would still be on top here.
    EXPECT_EQ(nameOf(top(c.to)->getCardID()), "7c") << table().describe();
}

// Straight to the scene's handlers, as a host without that dispatcher would hand the touch over:
// the column search itself takes any point, however far out (its conversion to a whole column
// would otherwise overflow).
TEST_P(ColumnEdgeTest, TheColumnSearchTakesAnyPointHandedToTheScene) {
    const ColumnEdge& c = GetParam();
    startInPlay({}, c.layout);
    const engine::Vec2 from = columnCardPoint(c.from);
    engine::Touch touch = touchAt(from);
    ASSERT_TRUE(scene().onTouchBegan(&touch, nullptr));
    frames(1);
    // The hold has to be long enough, and the step of (10, 10) below far enough, for a drag; a tap
    // would choose its column without looking at the drop point.
    advance(0.1f);
    const engine::Vec2 near = from + engine::Vec2(10.f, 10.f);
    touch.moveTo(near, context().view()->convertToUI(near));
    scene().onTouchMoved(&touch, nullptr);
    ASSERT_TRUE(scene().getIsDragging());
    const engine::Vec2 drop(c.dropX, columnDropPoint(c.to).y);
    // Only the GL point carries the drop. The UI point is a plain zero, as an infinite x has no
    // useful conversion.
    touch.moveTo(drop, engine::Vec2(0.f, 0.f));
    // The end comes without a move to the drop point before it, so the handler has to take the
    // point from the touch itself.
    scene().onTouchEnded(&touch, nullptr);
    settle();
    EXPECT_EQ(nameOf(top(c.to)->getCardID()), "7c") << table().describe();
}

const Layout kRightDrop{.columns = {"7c", "", "", "", "", "", "8h"}};
const Layout kLeftDrop{.columns = {"8h", "", "", "", "", "", "7c"}};

// 1e11 lies far beyond a 32-bit int, whose limit is about 2.1e9. NAN is neither left nor right of
// anything; the search is expected to settle on column 0 for it.
INSTANTIATE_TEST_SUITE_P(
    Edges, ColumnEdgeTest,
    ::testing::Values(ColumnEdge{"RightOfTheLastColumn", kRightDrop, 0, 319.f, 6},
                      ColumnEdge{"LeftOfTheFirstColumn", kLeftDrop, 6, 1.f, 0},
                      ColumnEdge{"FarRightOfTheFrame", kRightDrop, 0, 1e11f, 6},
                      ColumnEdge{"FarLeftOfTheFrame", kLeftDrop, 6, -1e11f, 0},
                      ColumnEdge{"InfinitelyFarRight", kRightDrop, 0, INFINITY, 6},
                      ColumnEdge{"NotANumber", kLeftDrop, 6, NAN, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, TheFirstTouchAfterAHintClearsTheMarksWhateverItTouches) {
    // Two moves to hint at: the ace to a foundation and the 8h onto the 9s.
    startInPlay({}, Layout{.columns = {"As", "9s", "8h"}});
    pressBarButton(MainScene::kTagHintButton);
    ASSERT_TRUE(scene().getIsHintShown());
    EXPECT_TRUE(top(0)->getIsPickUp());
    EXPECT_TRUE(top(2)->getIsPickUp()) << "the 8h can go onto the 9s";
    tapAt(engine::Vec2(160.f, 150.f));  // an empty part of the table
    EXPECT_FALSE(scene().getIsHintShown());
    for (int column = 0; column < 7; ++column) {
        for (const auto& card : dealer().getRowCards(column)) {
            EXPECT_FALSE(card->getIsPickUp()) << nameOf(card->getCardID());
        }
    }
}

TEST_F(TouchTest, AHintWithNothingToPlayMarksNothing) {
    // The Kh needs an empty column, and all seven are filled.
    startInPlay({}, Layout{.columns = {"Ks", "Qs", "Js", "Ts", "9s", "8s", "7s"}, .stock = "Kh"});
    touchStock();
    advance(0.2f);
    scene().runHint(true);
    EXPECT_FALSE(scene().getIsHintShown());
}

TEST_F(TouchTest, TheBackKeyClosesThePlayMenuAndOtherwiseDoesNothing) {
    startInPlay();
    takeLog();
    context().events().keyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_TRUE(logged(takeLog(), "key_release_check"));
    EXPECT_EQ(scene().getSceneState(), kInPlay);
    // Back during play must not end the application either.
    EXPECT_FALSE(context().stage().hasEnded());

    pressBarButton(MainScene::kTagPlayMenuButton);
    ASSERT_EQ(scene().getSceneState(), kPlayMenu);
    ASSERT_NE(scene().getChildByTag(MainScene::kTagPlayMenuDimmer), nullptr);
    context().events().keyReleased(engine::KeyCode::Other);
    frames(1);
    EXPECT_EQ(scene().getSceneState(), kPlayMenu) << "another key does nothing";
    context().events().keyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(scene().getSceneState(), kInPlay);
    EXPECT_FALSE(scene().getIsPlayMenuOpen());
    EXPECT_TRUE(scene().getIsButtonEnabled());
    // The dimmer is gone within the frame, and play and buttons are back; the menu's own node is
    // given 0.3 s more to leave.
    EXPECT_EQ(scene().getChildByTag(MainScene::kTagPlayMenuDimmer), nullptr);
    advance(0.3f);
    EXPECT_EQ(scene().getChildByTag(MainScene::kTagPlayMenu), nullptr);
}

}  // namespace
}  // namespace klondike::testing
