// Moves by touch: what each scores and counts, undo of every kind of move back to the deal, and
// touches on an empty stock.
#include <functional>

#include "game/scene/scene_state.h"
#include "scene_fixture.h"

namespace klondike::testing {
namespace {

using klondike::testing::PrintTo;

using Play = std::function<void(SceneTest&)>;

// Draws from the stock `count` times.
void draw(SceneTest& t, int count = 1) {
    // The wait after each touch is short because score cases must end before the ten-second
    // penalty. Four draw-three passes are 36 touches, which wait 4.32 s in all.
    for (int i = 0; i < count; ++i) {
        t.touchStock();
        t.advance(0.12f);
    }
}

// The expected totals after a play. moves counts card moves, stock deals and undos of card moves,
// but neither turn-backs nor undos of a deal. recycles counts turn-backs less those undone.
struct ScoreCase {
    const char* name;
    int settingFlag;
    Layout layout;
    Play play;
    int score;
    int moves;
    int recycles;
};

class ScoreTest : public SceneTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, ScoreMovesAndTurnBacks) {
    const ScoreCase& c = GetParam();
    startInPlay({.settingFlag = c.settingFlag}, c.layout);
    c.play(*this);
    ASSERT_LT(scene().getElapsedTime(), 10) << "a time penalty would blur the score";
    EXPECT_EQ(scene().getScore(), c.score) << table().describe();
    EXPECT_EQ(scene().getPlayMoveCount(), c.moves);
    EXPECT_EQ(scene().getRecycleCount(), c.recycles);
}

// Each string runs from the top card down, and column 1 holds two cards, so the Ks lies face down
// under the Ah. Playing the As turns nothing up (10 points); playing the Ah turns the Ks (10 + 5).
const Layout kAces{.columns = {"As", "Ah Ks", "2s", "3h"}};
// The 7c can go on either red eight. A tap sends it to the 8h in column 2 first and from there to
// the 8d in column 3.
const Layout kRun{.columns = {"", "7c Kc", "8h", "8d"}};

// Plays that a move's case and the case of its undo share.
void tapFirstColumn(SceneTest& t) {
    t.tapColumn(0);
}

void tapSecondColumn(SceneTest& t) {
    t.tapColumn(1);
}

// Two aces up, then the 2s from the foundation down onto column 3.
void foundationBackToAColumn(SceneTest& t) {
    // Scores 10 for the ace, 15 for the 2s, which turns up the card below it, and 5 for bringing
    // the 2s back: 30 in all. The undo of that last step takes 10.
    t.tapColumn(0);
    t.tapColumn(2);
    t.dragFoundation(0, t.columnDropPoint(3));
}

void drawAndTapWaste(SceneTest& t) {
    draw(t);
    t.tapWaste();
}

// Column 1 up, then the whole draw-one stock dealt and turned back.
void drawOneTurnBack(SceneTest& t) {
    // Gives 15 points first, so the turn-back's charge of 100 has something to take and stops at
    // 0. Its undo adds the full 100, so the score ends at 100 and not at 15.
    t.tapColumn(1);
    draw(t, 24);
    draw(t);  // turn back
}

// Columns 0 and 1 up, then four draw-three passes through the stock, each with its turn-back.
void fourDrawThreePasses(SceneTest& t) {
    // The two taps bring 10 + 15 = 25 points. The first three turn-backs are free and the fourth
    // takes 20, leaving 5.
    t.tapColumn(0);
    t.tapColumn(1);
    for (int pass = 0; pass < 4; ++pass) {
        // The 24 stock cards come out in eight threes. The ninth touch finds the stock empty and
        // turns the waste back.
        draw(t, 8);
        draw(t);
    }
}

// play, then an undo of its last move.
Play thenUndo(Play play) {
    // The play is captured by value, because the returned function runs long after this call has
    // ended. Despite its name, runRedo() takes a move back.
    return [play](SceneTest& t) {
        play(t);
        t.scene().runRedo(true);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ScoreTest,
    ::testing::Values(
        ScoreCase{"ColumnToFoundation", kDrawThreeFlags, kAces, tapFirstColumn, 10, 1, 0},
        ScoreCase{"ColumnToFoundationTurningACardUp", kDrawThreeFlags, kAces, tapSecondColumn, 15,
                  1, 0},
        ScoreCase{"FoundationBackToAColumn", kDrawThreeFlags, kAces, foundationBackToAColumn,
                  10 + 15 + 5, 3, 0},
        ScoreCase{"WasteToAColumn", kDrawOneFlags, Layout{.columns = {"8s"}, .stock = "7h"},
                  drawAndTapWaste, 5, 2, 0},
        ScoreCase{"WasteToAFoundation", kDrawOneFlags, Layout{.stock = "Ah"}, drawAndTapWaste, 10,
                  2, 0},
        ScoreCase{"ColumnToColumnTurningACardUp", kDrawThreeFlags, kRun, tapSecondColumn, 5, 1, 0},
        ScoreCase{"ColumnToColumnAloneScoresNothing", kDrawThreeFlags, kRun,
                  [](SceneTest& t) {
                      t.tapColumn(1);  // onto the 8h, turning the Kc up
                      // The 8h was already face up, so moving the 7c off it turns nothing and
                      // scores nothing. The 5 points come from the first tap alone.
                      t.tapColumn(2);  // on to the 8d
                  },
                  5, 2, 0},
        ScoreCase{"DealingFromTheStock", kDrawThreeFlags, Layout{},
                  [](SceneTest& t) { draw(t, 3); }, 0, 3, 0},
        ScoreCase{"DrawOneTurnBackCostsAHundredButNotBelowZero", kDrawOneFlags, kAces,
                  drawOneTurnBack, 0, 25, 1},
        ScoreCase{"DrawThreeFirstThreeTurnBacksAreFree", kDrawThreeFlags, kAces,
                  [](SceneTest& t) {
                      t.tapColumn(1);
                      // The count of 25 moves is the tap plus 3 x 8 deals. The three turn-backs
                      // add to the recycles only.
                      for (int pass = 0; pass < 3; ++pass) {
                          draw(t, 8);
                          draw(t);
                      }
                  },
                  15, 25, 3},
        ScoreCase{"DrawThreeFourthTurnBackCostsTwenty", kDrawThreeFlags, kAces, fourDrawThreePasses,
                  25 - 20, 34, 4},
        // Undo.
        ScoreCase{"UndoOfWasteToColumnTakesTenBelowZero", kDrawOneFlags,
                  Layout{.columns = {"8s"}, .stock = "7h"},
                  [](SceneTest& t) {
                      // The waste card scored 5 on the column and its undo takes 10. Unlike
                      // charges for time and turn-backs, this one may leave the score negative, at
                      // -5.
                      drawAndTapWaste(t);
                      EXPECT_TRUE(t.scene().runRedo(true));
                  },
                  -5, 3, 0},
        ScoreCase{"UndoOfColumnToFoundationTakesFive", kDrawThreeFlags, kAces,
                  thenUndo(tapFirstColumn), 5, 2, 0},
        ScoreCase{"UndoKeepsTheFiveOfATurnedUpCard", kDrawThreeFlags, kAces,
                  thenUndo(tapSecondColumn), 10, 2, 0},
        ScoreCase{"UndoOfFoundationToColumnTakesTen", kDrawThreeFlags, kAces,
                  thenUndo(foundationBackToAColumn), 20, 4, 0},
        ScoreCase{"UndoOfColumnToColumnTakesNothing", kDrawThreeFlags, kRun,
                  thenUndo(tapSecondColumn), 5, 2, 0},
        ScoreCase{"UndoOfADealCountsNoMove", kDrawThreeFlags, Layout{},
                  thenUndo([](SceneTest& t) { draw(t, 2); }), 0, 2, 0},
        ScoreCase{"UndoOfTheFourthTurnBackGivesTwentyBack", kDrawThreeFlags, kAces,
                  [](SceneTest& t) {
                      fourDrawThreePasses(t);
                      t.scene().runRedo(true);
                      EXPECT_EQ(t.scene().getScore(), 25);
                      // Undoing a deal changes neither score nor move count, so these eight steps
                      // only clear the way to the third turn-back in the history.
                      for (int i = 0; i < 8; ++i) {
                          t.scene().runRedo(true);  // the deals of the fourth pass
                      }
                      // This turn-back was free, so the score stays at 25. Two of the four
                      // turn-backs are now undone, leaving 2 recycles, and the moves stay at 34.
                      t.scene().runRedo(true);  // the third turn-back: nothing back
                  },
                  25, 34, 2},
        ScoreCase{"UndoOfADrawOneTurnBackGivesAHundredBack", kDrawOneFlags, kAces,
                  thenUndo(drawOneTurnBack), 100, 25, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, UndoWithAnEmptyHistoryDoesNothing) {
    startInPlay();
    const Table dealt = table();
    EXPECT_FALSE(scene().runRedo(true));
    EXPECT_EQ(scene().getPlayMoveCount(), 0);
    EXPECT_EQ(table(), dealt);
    // The call is logged even when there is nothing to take back.
    EXPECT_TRUE(logged(takeLog(), "called_redo"));
}

// Both piles empty: the touch changes nothing, so nothing is recorded, counted or charged.
class EmptyStockTest : public SceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyStockTest, ATouchOnAnEmptyStockWithAnEmptyWasteRecordsNothing) {
    const bool drawThree = GetParam() == kDrawThreeFlags;
    // Spades, then hearts, in the order they can go up; for draw three each three come out with
    // the lowest on top.
    std::string stock;
    // Adds one card a round for draw one, three for draw three. The first three are added as 3s 2s
    // As, and since the last card dealt lies on top of the waste, the As is playable first.
    for (int k = 0; k < 24; k += drawThree ? 3 : 1) {
        for (int j = drawThree ? 2 : 0; j >= 0; --j) {
            const int id = k + j < 13 ? k + j : 13 + (k + j - 13);
            stock += nameOf(id) + " ";
        }
    }
    // Column tops that cannot go up before the last stock card has.
    startInPlay({.settingFlag = GetParam()},
                Layout{.columns = {"", "", "", "", "", "Kd", "Qd"}, .stock = stock});
    // Leaves 28 cards off the foundations, which are the column cards, once all 24 from the stock
    // have gone up.
    playOut(52 - 24);
    // The two checks confirm the setup. With a card in either pile the touch would be an ordinary
    // deal or turn-back, and the test would prove nothing.
    ASSERT_TRUE(dealer().getDeckCards().empty()) << table().describe();
    ASSERT_TRUE(dealer().getCellCards(kWasteCell).empty());
    const size_t history = scene().getMoveHistory().size();
    const int score = scene().getScore();
    const int moves = scene().getPlayMoveCount();
    touchStock();
    EXPECT_EQ(scene().getMoveHistory().size(), history);
    // Zero covers the whole game, so playing out the stock needed no turn-back either.
    EXPECT_EQ(scene().getRecycleCount(), 0);
    EXPECT_EQ(scene().getScore(), score);
    EXPECT_EQ(scene().getPlayMoveCount(), moves);
}

INSTANTIATE_TEST_SUITE_P(Modes, EmptyStockTest, ::testing::Values(kDrawOneFlags, kDrawThreeFlags),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == kDrawOneFlags ? "DrawOne" : "DrawThree";
                         });

TEST_F(SceneTest, ATurnBackWithoutFannedCardsIsStillRecordedAndCounted) {
    // The last three cards off the stock end with Ah and As on top: both go up, leaving the
    // waste with nothing fanned.
    std::string stock;
    // With the two aces the stock has its full 24 cards, so the eighth draw brings a filler card,
    // the Ah and then the As on top.
    for (int i = 0; i < 22; ++i) {
        stock += "* ";
    }
    stock += "Ah As";
    startInPlay({.settingFlag = kDrawThreeFlags}, Layout{.stock = stock});
    draw(*this, 8);
    tapWaste();
    tapWaste();
    ASSERT_EQ(foundationCards(), 2);
    // Confirms the setup: with the aces gone, the 22 cards left in the waste all stand at position
    // 0.
    for (const auto& card : dealer().getCellCards(kWasteCell)) {
        ASSERT_EQ(card->getPlayPos(), 0);
    }
    const Table before = table();
    const size_t history = scene().getMoveHistory().size();
    touchStock();
    // Has to hold before back() is read below, since the history must not be empty there.
    ASSERT_EQ(scene().getMoveHistory().size(), history + 1);
    // A drawn value of -1 marks the entry as a turn-back; card moves carry 0.
    EXPECT_EQ(scene().getMoveHistory().back().drawn, -1);
    EXPECT_EQ(scene().getMoveHistory().back().fanPos, 0);
    EXPECT_EQ(scene().getRecycleCount(), 1);
    EXPECT_TRUE(dealer().getCellCards(kWasteCell).empty());
    EXPECT_TRUE(scene().runRedo(true));
    settle();
    EXPECT_EQ(table(), before) << table().describe();
    EXPECT_EQ(scene().getRecycleCount(), 0);
}

// Undo of every kind of move, one by one back to the deal.
struct UndoCase {
    const char* name;
    int settingFlag;
};

class UndoTest : public SceneTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTest, UndoingEveryMoveRestoresEachTableBackToTheDeal) {
    const bool drawThree = (GetParam().settingFlag & kDrawOneBit) == 0;
    // In draw three the first deal ends with the 6h on top and the Ah right below, so one deal
    // serves both. In draw one the 6h comes first and the Ah needs a deal of its own.
    const Layout layout{
        .columns = {"As", "2s Kc", "8h Ks", "7c Kh", "9s", "5c Qc", "3h"},
        .stock = drawThree ? "Qd Ah 6h" : "6h Ah",
    };
    startInPlay({.settingFlag = GetParam().settingFlag}, layout);

    struct Step {
        const char* name;
        Play play;
        int moves;  // counted by the move
    };
    // The steps build on each other and cannot be reordered. Column 4 grows from the 9s to 8h 7c
    // 6h 5c, and the 2s can come down only after it has gone up on the As.
    std::vector<Step> steps = {
        {"ace up", [](SceneTest& t) { t.tapColumn(0); }, 1},
        {"two up, turning the Kc", [](SceneTest& t) { t.tapColumn(1); }, 1},
        {"7c onto 8h by drag", [](SceneTest& t) { t.dragColumn(3, 0, t.columnDropPoint(2)); }, 1},
        {"8h 7c onto 9s by drag", [](SceneTest& t) { t.dragColumn(2, 1, t.columnDropPoint(4)); },
         1},
        {"deal", [](SceneTest& t) { draw(t); }, 1},
        {"6h from the waste by tap", [](SceneTest& t) { t.tapWaste(); }, 1},
        {"5c onto 6h by tap, turning the Qc", [](SceneTest& t) { t.tapColumn(5); }, 1},
        {"2s from the foundation onto 3h",
         [](SceneTest& t) { t.dragFoundation(0, t.columnDropPoint(6)); }, 1},
    };
    if (!drawThree) {
        steps.push_back({"deal the Ah", [](SceneTest& t) { draw(t); }, 1});
    }
    steps.push_back({"Ah from the waste to a foundation by drag",
                     [](SceneTest& t) { t.dragWaste(t.foundationPoint(1)); }, 1});
    // A pass takes 8 deals in draw three, one of them already made, and 24 in draw one, two of
    // them made. The touch after these finds the stock empty and turns the waste back.
    const int rest = drawThree ? 7 : 22;
    for (int i = 0; i < rest; ++i) {
        steps.push_back({"deal", [](SceneTest& t) { draw(t); }, 1});
    }
    steps.push_back({"turn back", [](SceneTest& t) { draw(t); }, 0});
    steps.push_back({"deal again", [](SceneTest& t) { draw(t); }, 1});

    std::vector<Table> before;
    int moves = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Entry i holds the table as it was before step i, which is what undoing step i must bring
        // back.
        before.push_back(table());
        const size_t history = scene().getMoveHistory().size();
        step.play(*this);
        // Each step must add exactly one history entry. Otherwise the undos below would no longer
        // pair up with the steps.
        ASSERT_EQ(scene().getMoveHistory().size(), history + 1) << table().describe();
        moves += step.moves;
        ASSERT_EQ(scene().getPlayMoveCount(), moves);
    }
    ASSERT_EQ(table().foundations[1].size(), 1u) << table().describe();
    // The seven cards dealt to column 6 plus the 2s brought down from the foundation.
    ASSERT_EQ(table().columns[6].size(), 8u) << table().describe();

    // The index is unsigned, so it is tested before it is lowered. The loop runs from the last
    // step to step 0 and stops there.
    for (size_t i = steps.size(); i-- > 0;) {
        SCOPED_TRACE(steps[i].name);
        // Read before the undo, which takes the entry off the history. The undo of a card move
        // counts as one more move; the undo of a deal or a turn-back does not.
        const bool cardMove = scene().getMoveHistory().back().drawn == 0;
        ASSERT_TRUE(scene().runRedo(true));
        settle();
        EXPECT_EQ(table(), before[i])
            << "now:  " << table().describe() << "\nwas:  " << before[i].describe();
        moves += cardMove ? 1 : 0;
        EXPECT_EQ(scene().getPlayMoveCount(), moves);
    }
    EXPECT_TRUE(scene().getMoveHistory().empty());
    EXPECT_EQ(scene().getRecycleCount(), 0);
    EXPECT_FALSE(scene().runRedo(true));
}

// A cleared bit switches its option on, so 92 & ~4 = 88 is the reverse layout with draw one. The
// tables compare resting positions too, so each layout checks that undo puts cards back in its own
// places.
INSTANTIATE_TEST_SUITE_P(
    Layouts, UndoTest,
    ::testing::Values(UndoCase{"NormalDrawOne", kDrawOneFlags},
                      UndoCase{"NormalDrawThree", kDrawThreeFlags},
                      UndoCase{"ReverseDrawOne", kDrawOneFlags & ~kReverseBit},
                      UndoCase{"ReverseDrawThree", kDrawThreeFlags & ~kReverseBit},
                      UndoCase{"LeftHandedDrawThree", kDrawThreeFlags & ~kLeftHandedBit},
                      UndoCase{"ReverseLeftHandedDrawOne",
                               kDrawOneFlags & ~kReverseBit & ~kLeftHandedBit}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klondike::testing
