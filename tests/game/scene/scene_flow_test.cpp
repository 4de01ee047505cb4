// The life of a game: first start, review request, start of play, the clock, new game and retry.
#include <climits>

#include "engine/random.h"
#include "engine/store.h"
#include "game/app/game_manager.h"
#include "game/overlays/game_object.h"
#include "game/overlays/parameter_layer.h"
#include "game/scene/scene_state.h"
#include "scene_fixture.h"

namespace klondike::testing {
namespace {

using klondike::testing::PrintTo;

using namespace scene_state;

// Adds what the flow tests share on top of the scene fixture: two ways to count cards and a way to
// find a dialog's buttons. A deal that ran twice can look right to one count and wrong to the
// other.
class FlowTest : public SceneTest {
  protected:
    // Sums the stock and the seven columns only. The result is 52 right after a deal, and drops
    // once a card goes to the waste or a foundation.
    int dealtCards() {
        int count = static_cast<int>(dealer().getDeckCards().size());
        for (int c = 0; c < 7; ++c) {
            count += static_cast<int>(dealer().getRowCards(c).size());
        }
        return count;
    }
    // Card nodes on the table, whether or not a pile holds them.
    int cardNodes() {
        int count = 0;
        for (const auto& child : dealer().getChildren()) {
            // The cast picks out the cards among the dealer's other children. Cards left behind by
            // a second deal would be counted here even if no pile held them.
            count += dynamic_cast<Card*>(child.get()) != nullptr ? 1 : 0;
        }
        return count;
    }
    // A point on the left (yes / review) or right (no / later) button of a shown dialog.
    engine::Vec2 dialogButton(int tag, bool left) {
        engine::Node* dialog = scene().getGameObject()->getChildByTag(tag);
        EXPECT_NE(dialog, nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so a missing dialog
        // is recorded as a failure and the zero point is returned.
        if (dialog == nullptr) {
            return engine::Vec2::ZERO;
        }
        const engine::Rect box = dialog->getBoundingBox();
        // The buttons are taken to sit a quarter of the width either side of the middle and a
        // quarter of the height up. For a box 200 wide centred on x 160 that gives x 110 and 210.
        const float quarter = box.size.width / 4.f;
        return engine::Vec2(box.midX() + (left ? -quarter : quarter),
                            box.minY() + box.size.height / 4.f);
    }
};

TEST_F(FlowTest, FirstStartShowsTheSettingsDialogAndDealsOnlyAfterAnAnswer) {
    // With nullopt the start counter's key is not stored at all, which is what makes this the very
    // first start.
    start({.startUpCount = std::nullopt});
    EXPECT_EQ(scene().getSceneState(), kSettingDialog);
    EXPECT_TRUE(scene().getIsTouchActive());
    EXPECT_EQ(store().getInteger("StartUpCount", -1), 1);
    // Well beyond the 1.6 s a deal takes, so a deal that did not wait for the answer would show
    // up.
    advance(3.f);
    EXPECT_EQ(dealtCards(), 0) << "nothing is dealt before the answer";
    ASSERT_NE(scene().getGameObject()->getChildByTag(GameObject::kTagSettingDialog), nullptr);

    tapAt(dialogButton(GameObject::kTagSettingDialog, false));
    EXPECT_EQ(scene().getSceneState(), kNoGame);
    EXPECT_EQ(dealtCards(), 52);
    EXPECT_FALSE(scene().getIsReverseType()) << "the no answer keeps the normal layout";
    EXPECT_EQ(store().getInteger("settingFlag", -1), 76);
    // This wait and the 0.2 s after it bracket the 1.6 s mark: still dealing just after 1.5 s, in
    // play just after 1.7 s.
    advance(1.5f);
    EXPECT_EQ(scene().getSceneState(), kNoGame);
    advance(0.2f);
    EXPECT_EQ(scene().getSceneState(), kInPlay) << "play starts 1.6 s after the answer";
    EXPECT_EQ(store().getInteger("GameCount", 0), 1);
}

TEST_F(FlowTest, TheYesAnswerStoresTheReverseLayoutAndMovesTheTableBeforeTheDeal) {
    start({.startUpCount = std::nullopt});
    advance(0.3f);
    tapAt(dialogButton(GameObject::kTagSettingDialog, true));
    EXPECT_TRUE(scene().getIsReverseType());
    EXPECT_TRUE(dealer().getIsReverse());
    // The reverse bit is inverted: set means the normal layout. Yes clears it, so 76 - 4 = 72 is
    // stored, while the no answer leaves 76.
    EXPECT_EQ(store().getInteger("settingFlag", -1), 72);
    EXPECT_EQ(dealtCards(), 52);
    advance(1.7f);
    EXPECT_EQ(dealer().getRowCards(0).front()->getCardPosition().y, 202.f)
        << "the first card rests in the lower layout";
}

TEST_F(FlowTest, ATouchOffTheDialogButtonsChangesNothing) {
    start({.startUpCount = std::nullopt});
    advance(0.3f);
    tapAt(engine::Vec2(160.f, 540.f));  // above the dialog
    tapAt(engine::Vec2(160.f, 300.f));  // on the dialog, above the middle
    EXPECT_EQ(scene().getSceneState(), kSettingDialog);
    EXPECT_EQ(dealtCards(), 0);
}

// One dialog and one answer to it. The stored start count decides which dialog opens, so it has to
// agree with dialogTag: none for the settings, 25 for the review.
struct DoubleAnswer {
    const char* name;
    std::optional<int> startUpCount;
    int dialogTag;
    bool left;
    int expectedReviewCalls;
};

class DoubleAnswerTest : public FlowTest, public ::testing::WithParamInterface<DoubleAnswer> {};

// A second tap during the dialog's hide animation must not deal a second time.
TEST_P(DoubleAnswerTest, ASecondTapOnTheHidingDialogDoesNothing) {
    const DoubleAnswer& c = GetParam();
    start({.startUpCount = c.startUpCount});
    advance(0.3f);
    // Taken once, before the first tap, so that both taps land on the same point whatever the hide
    // animation does to the dialog's box.
    const engine::Vec2 button = dialogButton(c.dialogTag, c.left);
    // Drops the calls logged during the start, so that the count at the end covers only what the
    // two taps caused.
    takeHostCalls();
    tapAt(button);
    EXPECT_EQ(int(scene().getSceneState()), int(kNoGame)) << "the answer leaves the dialog state";
    // The second tap proves something only while the dialog is still there to receive it, so the
    // test stops here if it has gone.
    ASSERT_NE(scene().getGameObject()->getChildByTag(c.dialogTag), nullptr)
        << "the dialog is still hiding";
    tapAt(button);
    EXPECT_EQ(dealtCards(), 52);
    advance(0.5f);
    // Checked along with dealtCards() because a second deal could refill the piles and leave the
    // first 52 cards on the table as stray nodes.
    EXPECT_EQ(cardNodes(), 52);
    EXPECT_EQ(scene().getGameObject()->getChildByTag(c.dialogTag), nullptr);
    waitForPlay();
    EXPECT_EQ(store().getInteger("GameCount", 0), 1) << "one game counted";
    int reviewCalls = 0;
    for (const std::string& call : takeHostCalls()) {
        reviewCalls += call == "jumpToReview()" ? 1 : 0;
    }
    EXPECT_EQ(reviewCalls, c.expectedReviewCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DoubleAnswerTest,
    ::testing::Values(
        DoubleAnswer{"SettingsYes", std::nullopt, GameObject::kTagSettingDialog, true, 0},
        DoubleAnswer{"SettingsNo", std::nullopt, GameObject::kTagSettingDialog, false, 0},
        DoubleAnswer{"Review", 25, GameObject::kTagReviewDialog, true, 1},
        DoubleAnswer{"ReviewLater", 25, GameObject::kTagReviewDialog, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, TheTwentySixthStartShowsTheReviewRequestInsteadOfTheDeal) {
    // The stored value counts the starts before this run, so 25 makes this the twenty-sixth.
    start({.startUpCount = 25});
    EXPECT_EQ(scene().getSceneState(), kReviewDialog);
    EXPECT_NE(scene().getGameObject()->getChildByTag(GameObject::kTagReviewDialog), nullptr);
    advance(2.f);
    EXPECT_EQ(dealtCards(), 0);
    tapAt(dialogButton(GameObject::kTagReviewDialog, true));
    EXPECT_TRUE(store().getBool("reviewDone", false));
    waitForPlay();
}

// A stored start count and review flag with which no dialog comes up and the deal begins in the
// first frame.
struct DirectDeal {
    const char* name;
    int startUpCount;
    bool reviewDone;
};

class DirectDealTest : public FlowTest, public ::testing::WithParamInterface<DirectDeal> {};

TEST_P(DirectDealTest, OtherStartsDealAtOnceAndPlayStartsAfterTheDeal) {
    start({.startUpCount = GetParam().startUpCount, .reviewDone = GetParam().reviewDone});
    EXPECT_EQ(dealtCards(), 52);
    EXPECT_EQ(scene().getSceneState(), kNoGame);
    EXPECT_FALSE(scene().getIsTouchActive());
    // Together with the next 0.1 s this brackets the end of the deal at about 1.6 s.
    advance(1.55f);
    EXPECT_EQ(scene().getSceneState(), kNoGame);
    advance(0.1f);
    EXPECT_EQ(scene().getSceneState(), kInPlay);
    EXPECT_TRUE(scene().getIsTouchActive());
    EXPECT_TRUE(scene().getIsButtonEnabled());
    EXPECT_EQ(store().getInteger("GameCount", 0), 1);
    EXPECT_EQ(store().getInteger("StartUpCount", 0), GetParam().startUpCount + 1)
        << "counted on from the stored value";
    ParameterLayer* panel = scene().getParameterLayer();
    for (int tag : {1, 2, 3}) {
        EXPECT_NE(panel->getChildByTag(tag), nullptr) << "panel text " << tag;
    }
}

// 24 and 26 are the neighbours of the 25 that brings up the review request. INT_MIN is the lowest
// value the counter can hold; adding one to it stays in range.
INSTANTIATE_TEST_SUITE_P(Starts, DirectDealTest,
                         ::testing::Values(DirectDeal{"Second", 1, false},
                                           DirectDeal{"TwentyFifth", 24, false},
                                           DirectDeal{"TwentySeventh", 26, false},
                                           DirectDeal{"ReviewDone", 50, true},
                                           // A negative count (a hand-edited store) is a plain
                                           // start too, counted on as it is.
                                           DirectDeal{"NegativeCount", -1, false},
                                           DirectDeal{"LowestCount", INT_MIN, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, TheClockCountsOnlyInPlay) {
    start();
    // Shorter than the deal, so the clock must still stand at zero.
    advance(1.5f);
    EXPECT_EQ(scene().getElapsedTime(), 0) << "dealing";
    waitForPlay();
    // The extra 0.05 s keeps the sum of the 1/60 s frames clear of the three-second boundary. The
    // fraction carries on past the menu, so two more seconds of play read as 5.
    advance(3.05f);
    EXPECT_EQ(scene().getElapsedTime(), 3);

    pressBarButton(MainScene::kTagPlayMenuButton);
    ASSERT_EQ(scene().getSceneState(), kPlayMenu);
    advance(5.f);
    EXPECT_EQ(scene().getElapsedTime(), 3) << "the play menu is open";
    // The Back key closes the play menu and returns to play; one frame lets the scene handle it.
    context().events().keyReleased(engine::KeyCode::Back);
    frames(1);
    ASSERT_EQ(scene().getSceneState(), kInPlay);
    advance(2.f);
    EXPECT_EQ(scene().getElapsedTime(), 5);
}

TEST_F(FlowTest, EveryTenSecondsOfPlayCostTwoPointsButNeverBelowZero) {
    startInPlay({}, Layout{.columns = {"As"}});
    // Passes the first ten-second mark with a score of 0, where the penalty must not push it to
    // -2.
    advance(10.1f);
    EXPECT_EQ(scene().getElapsedTime(), 10);
    EXPECT_EQ(scene().getScore(), 0) << "nothing to take";
    tapColumn(0);
    ASSERT_EQ(scene().getScore(), 10);
    // The ace brought 10 points, and the mark at 20 s takes 2 of them, leaving 8. The mark at 30 s
    // leaves 6.
    advance(10.f);
    EXPECT_EQ(scene().getElapsedTime(), 20);
    EXPECT_EQ(scene().getScore(), 8);
    advance(10.f);
    EXPECT_EQ(scene().getScore(), 6);
    // Play time is now about 39.1 s, just short of the next mark, so the score stays at 6 and the
    // panel reads 0:39.
    advance(9.f);
    EXPECT_EQ(scene().getScore(), 6) << "only whole tens of seconds cost";
    ParameterLayer* panel = scene().getParameterLayer();
    EXPECT_EQ(panel->getChildByTag(ParameterLayer::kTagTime)->labelText(), "Time 0:39");
    EXPECT_EQ(panel->getChildByTag(ParameterLayer::kTagScore)->labelText(), "Score 6");
}

TEST_F(FlowTest, ANewGameClearsTheTableCountsAGameAndDealsAFreshShuffle) {
    startInPlay({}, Layout{.columns = {"As"}});
    tapColumn(0);
    advance(2.f);
    ASSERT_EQ(scene().getMoveHistory().size(), 1u);
    // Copies the 52 saved values, so the old deal can still be compared after the dealer has saved
    // a new one.
    const std::vector<int> before = {dealer().getSavedDeal(), dealer().getSavedDeal() + 52};
    // A copy of the generator in its present state. It yields the numbers the scene is about to
    // draw without using up any of the scene's own.
    engine::Random twin = context().random();

    scene().runNewGame(true, false);
    EXPECT_EQ(scene().getSceneState(), kNoGame);
    EXPECT_FALSE(scene().getIsButtonEnabled());
    EXPECT_TRUE(scene().getMoveHistory().empty());
    EXPECT_EQ(scene().getElapsedTime(), 0);
    EXPECT_EQ(scene().getScore(), 0);
    EXPECT_EQ(store().getInteger("GameCount", 0), 2);
    // One second is enough for the new deal to be saved but not for play to start; that has
    // happened by about 2.65 s after the call.
    advance(1.f);
    const std::vector<int> after = {dealer().getSavedDeal(), dealer().getSavedDeal() + 52};
    EXPECT_NE(after, before);
    EXPECT_EQ(scene().getSceneState(), kNoGame);
    advance(1.65f);
    EXPECT_EQ(scene().getSceneState(), kInPlay);
    EXPECT_EQ(scene().getPlayMoveCount(), 0);
    // Skips the 52 numbers the shuffle uses, so the twin's next one is the draw for the
    // advertisement. Another use of the generator in between would put the two out of step.
    for (int i = 0; i < 52; ++i) {
        twin.next();
    }
    const bool adExpected = twin.next() % 3 == 0;
    bool adShown = false;
    for (const std::string& call : takeHostCalls()) {
        adShown = adShown || call == "displayInterstitial()";
    }
    EXPECT_EQ(adShown, adExpected);
}

// The full-screen advertisement after a new deal: 1 in 3 from the play menu, 1 in 2 after a win.
TEST_F(FlowTest, TheAdvertisementChanceFollowsWhereTheNewGameCameFrom) {
    for (const bool fromMenu : {true, false}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(::testing::Message() << "fromMenu " << fromMenu << " seed " << seed);
            startInPlay({.seed = seed});
            engine::Random twin = context().random();
            // Forgets the calls made while starting, so that only an advertisement from this new
            // game is seen.
            takeHostCalls();
            scene().runNewGame(fromMenu, !fromMenu);
            advance(1.1f);
            for (int i = 0; i < 52; ++i) {
                twin.next();
            }
            // The same draw can decide differently by origin: 4 shows the advertisement after a
            // win (4 % 2 = 0) but not from the menu (4 % 3 = 1), while 6 shows it in both cases.
            const uint32_t draw = twin.next();
            bool adShown = false;
            for (const std::string& call : takeHostCalls()) {
                adShown = adShown || call == "displayInterstitial()";
            }
            EXPECT_EQ(adShown, draw % (fromMenu ? 3u : 2u) == 0) << draw;
            // Ends this round so that the next startInPlay() begins on a fresh context. GoogleTest
            // calls TearDown() once more after the test body, so it has to cope with a game that
            // is already torn down.
            TearDown();
        }
    }
}

TEST_F(FlowTest, ARetryDealsTheSameCardsWithoutCountingAGame) {
    startInPlay();
    const Table dealt = table();
    touchStock();
    advance(0.5f);
    ASSERT_EQ(scene().getMoveHistory().size(), 1u);
    // The number of draws so far. A retry reuses the saved deal, so it may add one draw only,
    // where a new shuffle would add 52 more.
    const uint64_t draws = context().random().calls();

    scene().runRetry(true);
    EXPECT_TRUE(scene().getMoveHistory().empty());
    advance(2.7f);
    EXPECT_EQ(scene().getSceneState(), kInPlay);
    EXPECT_EQ(table(), dealt) << table().describe();
    EXPECT_EQ(store().getInteger("GameCount", 0), 1);
    EXPECT_EQ(context().random().calls(), draws + 1) << "only the advertisement chance";
    EXPECT_FALSE(scene().runRedo(true)) << "nothing to undo after a retry";
}

TEST_F(FlowTest, ThePanelStaysHiddenThroughANewGameWhenItIsSwitchedOff) {
    startInPlay({.settingFlag = kDrawThreeFlags | kHideParamBit});
    // Shown by hand first, so that the check below proves the new game hides the panel rather than
    // finding it hidden already.
    scene().getParameterLayer()->setVisible(true);
    scene().runNewGame(true, false);
    EXPECT_FALSE(scene().getParameterLayer()->isVisible());
    advance(2.7f);
    // Even once play has begun, the time text is not created while the panel is switched off.
    EXPECT_EQ(scene().getParameterLayer()->getChildByTag(ParameterLayer::kTagTime), nullptr);
}

}  // namespace
}  // namespace klondike::testing
