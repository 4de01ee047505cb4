// A won game: banner, dimming, fireworks, time bonus, records, and the touch that deals again.
#include <algorithm>

#include "engine/store.h"
#include "game/overlays/game_object.h"
#include "game/overlays/parameter_layer.h"
#include "game/scene/scene_state.h"
#include "scene_fixture.h"

namespace klondike::testing {
namespace {

using klondike::testing::PrintTo;

using namespace scene_state;

class WinTest : public SceneTest {
  protected:
    // Plays the sorted layout to the last card, waits until the clock shows `seconds` (when
    // given) and plays the last card.
    void win(std::optional<int> seconds = std::nullopt) {
        // One card is left over so that the moment of winning, and with it the time bonus, can be
        // chosen.
        playOut(1);
        if (seconds) {
            // A failed ASSERT leaves only this helper, not the test that called it, so later
            // checks in the test still run. The wanted time must lie ahead of what playing the
            // other cards takes.
            ASSERT_LT(scene().getElapsedTime(), *seconds) << "the game took too long";
            // Stepping one frame at a time plays the last card as soon as the clock shows the
            // wanted second, before it can move on to the next.
            while (scene().getElapsedTime() < *seconds) {
                frames(1);
            }
        }
        // This is taken before the winning move, so a test can tell that move's points and the
        // time bonus from the rest of the score.
        scoreBeforeLastCard_ = scene().getScore();
        playOut(0);
        ASSERT_EQ(scene().getSceneState(), kWon);
    }
    int particles(int kind) {
        // Each shot has its own particle image, so counting sprites by image name tells the shots
        // apart.
        return dealerSpritesNamed("particle_" + std::to_string(kind) + ".png");
    }
    int effectsPlayed(const std::string& file) {
        const auto& effects = audio().effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), file));
    }
    std::vector<int> recordTags() {
        std::vector<int> tags;
        // The tags are tried in rising order, so the result can be compared directly with a sorted
        // list. Tags 6 and 9 are there only when the ratio is shown.
        for (int tag = ParameterLayer::kTagRecordValue; tag <= 9; ++tag) {
            if (scene().getParameterLayer()->getChildByTag(tag) != nullptr) {
                tags.push_back(tag);
            }
        }
        return tags;
    }

    // Set by win(); it means nothing before that.
    int scoreBeforeLastCard_ = 0;
};

TEST_F(WinTest, AWinInDrawThreeShowsTheResultFireworksAndSavesTheRecords) {
    startInPlay({.settingFlag = kDrawThreeFlags, .soundSetting = 3}, sortedLayout());
    ASSERT_TRUE(scene().getIsBgmPlaying());
    takeLog();
    win();
    // Read right after the win, so that the check after the fireworks can show that the clock has
    // not moved since.
    const int seconds = scene().getElapsedTime();
    const Strings log = takeLog();
    EXPECT_TRUE(logged(log, "check_save_clear_data"));

    GameObject* messages = scene().getGameObject();
    EXPECT_NE(messages->getChildByTag(GameObject::kTagBannerTop), nullptr);
    EXPECT_NE(messages->getChildByTag(GameObject::kTagBannerBottom), nullptr);
    EXPECT_NE(dealer().getChildByTag(Dealer::kDimTag), nullptr) << "the table is dimmed";
    EXPECT_FALSE(scene().getIsTouchActive());
    EXPECT_FALSE(scene().getIsButtonEnabled());
    EXPECT_FALSE(scene().getIsActionButtonOn());
    EXPECT_FALSE(scene().getIsBgmPlaying());
    EXPECT_EQ(audio().music(), "") << "the music stops";
    EXPECT_EQ(effectsPlayed("ogg/finish_se.ogg"), 1);

    // Reading with a default of -1 tells a key that was never written from a real value. Draw
    // three writes the plain keys and must leave the "Single" ones, which belong to draw one,
    // alone.
    EXPECT_EQ(store().getInteger("BestTime", -1), seconds);
    EXPECT_EQ(store().getInteger("BestScore", -1), scene().getScore());
    EXPECT_EQ(store().getInteger("ClearCount", -1), 1);
    EXPECT_EQ(store().getInteger("SingleClearCount", -1), -1);
    EXPECT_EQ(recordTags(), (std::vector<int>{4, 5, 7, 8})) << "the ratio is switched off";

    // Fireworks: four shots, 0.75 s apart, each 120 particles that are gone 0.75 s later.
    for (int shot = 0; shot < 4; ++shot) {
        // Each step ends as the next shot bursts, which is also when the one before it must have
        // vanished. Shot 1 is therefore seen with 120 particles while shot 0 has none.
        advance(0.75f);
        EXPECT_EQ(particles(shot), 120) << "shot " << shot;
        if (shot > 0) {
            EXPECT_EQ(particles(shot - 1), 0) << "shot " << shot - 1 << " is gone";
        }
    }
    EXPECT_EQ(effectsPlayed("ogg/bomb.ogg"), 4);
    EXPECT_EQ(scene().getElapsedTime(), seconds) << "the clock has stopped";
    EXPECT_NE(messages->getChildByTag(GameObject::kTagBannerString), nullptr);
}

TEST_F(WinTest, ATouchWithinTwoSecondsOfTheWinIsIgnoredTheNextDealsANewGame) {
    startInPlay({}, sortedLayout());
    win();  // ends 0.3 s after the winning move
    // With the 0.3 s already gone in win(), this makes 1.8 s, just short of two. The 0.2 s added
    // below reaches the limit, and touches are on again.
    advance(1.5f);
    tapAt(engine::Vec2(160.f, 300.f));
    EXPECT_EQ(scene().getSceneState(), kWon);
    advance(0.2f);
    ASSERT_TRUE(scene().getIsTouchActive());
    tapAt(engine::Vec2(160.f, 300.f));
    EXPECT_EQ(scene().getSceneState(), kNoGame);
    EXPECT_TRUE(scene().getIsActionButtonOn());
    // The banner, the dimming and the records are given 0.6 s to go after the touch.
    advance(0.6f);
    EXPECT_EQ(scene().getGameObject()->getChildByTag(GameObject::kTagBannerTop), nullptr);
    EXPECT_EQ(dealer().getChildByTag(Dealer::kDimTag), nullptr);
    EXPECT_TRUE(recordTags().empty());
    waitForPlay();
    // The won game and the new one each count once.
    EXPECT_EQ(store().getInteger("GameCount", 0), 2);
    EXPECT_EQ(foundationCards(), 0);
    EXPECT_EQ(scene().getScore(), 0);
    EXPECT_TRUE(scene().getIsButtonEnabled());
}

// In draw one the finish sound still plays and the "Single" records are saved; only the fireworks
// are left out.
TEST_F(WinTest, AWinInDrawOneFiresNothing) {
    startInPlay({.settingFlag = kDrawOneFlags, .soundSetting = 3}, sortedLayout());
    win();
    for (int shot = 0; shot < 4; ++shot) {
        advance(0.75f);
        EXPECT_EQ(particles(shot), 0);
    }
    EXPECT_EQ(effectsPlayed("ogg/bomb.ogg"), 0);
    EXPECT_EQ(effectsPlayed("ogg/finish_se.ogg"), 1);
    EXPECT_EQ(store().getInteger("SingleClearCount", -1), 1);
    EXPECT_EQ(store().getInteger("SingleBestTime", -1), scene().getElapsedTime());
}

struct Bonus {
    const char* name;
    int seconds;
    int bonus;
};

class TimeBonusTest : public WinTest, public ::testing::WithParamInterface<Bonus> {};

TEST_P(TimeBonusTest, TheTimeBonusIsSevenHundredThousandDividedByTheSeconds) {
    startInPlay({.settingFlag = kDrawOneFlags}, sortedLayout());
    win(GetParam().seconds);
    EXPECT_EQ(scene().getElapsedTime(), GetParam().seconds);
    // The last card itself earns 10 points, and the time bonus comes on top.
    EXPECT_EQ(scene().getScore(), scoreBeforeLastCard_ + 10 + GetParam().bonus);
    EXPECT_EQ(store().getInteger("SingleBestScore", -1), scene().getScore());
}

// The division drops the remainder: 700000 / 30 gives 23333 and 700000 / 35 gives 20000. A win in
// under thirty seconds gets no bonus, so 29 gives 0 and not 24137.
INSTANTIATE_TEST_SUITE_P(Times, TimeBonusTest,
                         ::testing::Values(Bonus{"TwentyNineSeconds", 29, 0},
                                           Bonus{"ThirtySeconds", 30, 23333},
                                           Bonus{"ThirtyFiveSeconds", 35, 20000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinTest, AfterADrawModeChangeMidGameNothingIsSavedAndTheRatioIsHidden) {
    // Clearing the hide bit switches the ratio on. Its absence at the end therefore comes from the
    // invalid record and not from the setting.
    const int rateShown = kDrawThreeFlags & ~kHideRateBit;
    startInPlay({.settingFlag = rateShown}, sortedLayout());
    // One move is made first, so that the draw mode changes in a game already under way.
    tapColumn(0);
    store().setInteger("settingFlag", rateShown | kDrawOneBit);
    // The changed flag takes effect when the options close. That is when the scene compares draw
    // modes and marks the record invalid for the rest of this game.
    scene().runCloseOption(true);
    ASSERT_TRUE(scene().getIsRecordInvalid());
    takeLog();
    win();
    EXPECT_TRUE(logged(takeLog(), "not_check_clear_data"));
    EXPECT_EQ(store().getInteger("BestTime", -1), -1);
    EXPECT_EQ(store().getInteger("SingleBestTime", -1), -1);
    EXPECT_EQ(store().getInteger("ClearCount", -1), -1);
    EXPECT_EQ(store().getInteger("SingleClearCount", -1), -1);
    EXPECT_EQ(recordTags(), (std::vector<int>{4, 5, 7, 8}));
}

TEST_F(WinTest, WithTheRatioSwitchedOnTheRecordsShowIt) {
    startInPlay({.settingFlag = kDrawThreeFlags & ~kHideRateBit}, sortedLayout());
    win();
    EXPECT_EQ(recordTags(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    // This is the first game counted and it is won, so the ratio is 1 of 1.
    EXPECT_EQ(scene().getParameterLayer()->getChildByTag(6)->labelText(), "100%");
}

TEST_F(WinTest, WithThePanelSwitchedOffTheRecordsStillShow) {
    // The panel is hidden by the setting but has to appear for the result, and must go away again
    // when the next game starts.
    startInPlay({.settingFlag = kDrawThreeFlags | kHideParamBit}, sortedLayout());
    win();
    EXPECT_TRUE(scene().getParameterLayer()->isVisible());
    EXPECT_EQ(recordTags(), (std::vector<int>{4, 5, 7, 8}));
    // Two seconds here plus the 0.3 s in win() is past the time in which a touch is ignored.
    advance(2.f);
    tapAt(engine::Vec2(160.f, 300.f));
    EXPECT_FALSE(scene().getParameterLayer()->isVisible()) << "hidden again for the new game";
}

}  // namespace
}  // namespace klondike::testing
