// The application object: display set-up per platform and frame size, the launch steps,
// background and foreground, and the native start hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/dealer/klondike_dealer.h"
#include "game/overlays/parameter_layer.h"
#include "game/resume/saved_game.h"
#include "game/resume/saved_game_file.h"
#include "game/resume/saved_game_text.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"
#include "tests/game/startup/app_fixture.h"
#include "tests/support/test_game.h"

namespace klondike {
namespace {

using Strings = std::vector<std::string>;

// One device a row: platform and frame size in pixels go in, the rest is what launch must leave
// behind. When setsDesign is false the design size is not checked, so that row holds 0 for both.
struct Display {
    // Also the suffix of the test's name, through the lambda at the end of the suite, so it must
    // be unique and hold letters, digits and underscores alone.
    const char* name;
    engine::Platform platform;
    float frameW, frameH;
    bool setsDesign;
    float designW, designH;
    int bgType;
    bool iOS;
    // Matched as a prefix by logged(), so "res_height:568.888" accepts whatever digits follow.
    const char* logLine;  // "" when the case writes none
};

// GoogleTest finds this by argument-dependent lookup and names the row in a failure; without it
// the struct would be dumped as raw bytes. It has to stay in the namespace of Display.
void PrintTo(const Display& d, std::ostream* out) {
    *out << d.name;
}

// GameAppTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in Test a second time.
class DisplayTest : public GameAppTest, public ::testing::WithParamInterface<Display> {};

TEST_P(DisplayTest, LaunchSetsTheDesignResolutionBackgroundTypeAndIosFlag) {
    const Display& d = GetParam();
    // The view is installed before launch, because launch works out the design size from the frame
    // it finds.
    device(d.platform, engine::Size(d.frameW, d.frameH));
    GameApp app;
    ASSERT_TRUE(app.launch());
    const engine::View* view = context_->view();
    EXPECT_EQ(view->hasDesignResolution(), d.setsDesign);
    if (d.setsDesign) {
        // The width is a whole 320 and is compared exactly. The height can be a quotient such as
        // 1280 * 320 / 720, so it gets the few rounding steps EXPECT_FLOAT_EQ allows.
        EXPECT_EQ(view->getDesignResolutionSize().width, d.designW);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, d.designH);
        EXPECT_EQ(view->getContentScaleFactor(), 2.f);
    } else {
        EXPECT_EQ(view->getContentScaleFactor(), 1.f) << "left as it was";
    }
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(manager->getBgType(), d.bgType);
    EXPECT_EQ(manager->getIsiOS(), d.iOS);
    if (*d.logLine != '\0') {
        EXPECT_TRUE(logged(d.logLine)) << d.logLine;
    }
    // An Android row without a log line must also not have written the height line. On other
    // platforms the condition is false at once and nothing is asked.
    EXPECT_FALSE(d.platform == engine::Platform::Android && *d.logLine == '\0' &&
                 logged("res_height:"));
}

// On Android the width becomes 320 and the height follows the frame: 800 * 320 / 480 gives 533.33.
// The 300 x 1000 row is the exception: the ratio would give 1066.67, but 480 is expected. The iPad
// row expects 568 where its ratio would give 426.67. Background type 2 goes with a design height
// of 480 and type 1 with the others. The iPhone and iPad lines log the frame's height, not the
// design's, and the iOS flag is expected on the Other platform too.
INSTANTIATE_TEST_SUITE_P(
    Devices, DisplayTest,
    ::testing::Values(Display{"Android720x1280", engine::Platform::Android, 720, 1280, true, 320,
                              1280.f * 320.f / 720.f, 1, false, "res_height:568.888"},
                      Display{"Android480x800", engine::Platform::Android, 480, 800, true, 320,
                              800.f * 320.f / 480.f, 1, false, "res_height:533.333"},
                      Display{"Android320x480", engine::Platform::Android, 320, 480, true, 320, 480,
                              2, false, ""},
                      Display{"Android300x1000", engine::Platform::Android, 300, 1000, true, 320,
                              480, 2, false, ""},
                      Display{"Android640x1136", engine::Platform::Android, 640, 1136, true, 320,
                              568, 1, false, "res_height:568.000000"},
                      Display{"IPhone640x960", engine::Platform::iPhone, 640, 960, true, 320, 480,
                              2, true, "framesize_height_960.000000"},
                      Display{"IPhone640x1136", engine::Platform::iPhone, 640, 1136, true, 320, 568,
                              1, true, "framesize_height_1136.000000"},
                      Display{"IPhone320x480", engine::Platform::iPhone, 320, 480, true, 320, 480,
                              2, true, "framesize_height_480.000000"},
                      Display{"IPad1536x2048", engine::Platform::iPad, 1536, 2048, true, 320, 568,
                              1, true, "framesize_height_2048.000000"},
                      Display{"OtherPlatform", engine::Platform::Other, 800, 600, false, 0, 0, 1,
                              true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Floats near 568 lie about 0.00006 apart, so this tolerance admits little more than one rounding
// step; a height rounded to 569 or cut to 568 fails.
TEST_F(GameAppTest, TheAndroidDesignHeightIsNotRounded) {
    device(engine::Platform::Android, engine::Size(720, 1280));
    GameApp app;
    app.launch();
    EXPECT_NEAR(context_->view()->getDesignResolutionSize().height, 568.8889f, 1e-4f);
}

TEST_F(GameAppTest, LaunchRunsTheGameSceneWithTheSheetLoaded) {
    device(engine::Platform::Android, engine::Size(640, 1136), engine::Language::Japanese);
    GameApp app;
    ASSERT_TRUE(app.launch());
    const engine::View* view = context_->view();
    EXPECT_FALSE(view->isDisplayStats());
    // The expected value is the float quotient widened to double, which is not the same number as
    // 1.0 / 60.0, so the exact comparison holds only for an interval computed in float.
    EXPECT_EQ(view->getAnimationInterval(), static_cast<double>(1.0f / 60.0f));
    EXPECT_TRUE(GameManager::getInstance()->getIsJapanese());
    // Looking up one frame of each name prefix shows that launch itself loaded the sheet; the test
    // loads nothing.
    EXPECT_NE(context_->frames().find("s01.png"), nullptr);
    EXPECT_NE(context_->frames().find("z01.png"), nullptr);
    MainScene* game = MainScene::findIn(context_->stage().getRunningScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(context_->stage().sceneCount(), 1u);
    context_->stage().step(1.f / 60.f);
    // Seven columns of one to seven cards take 28 of the 52, which leaves 24 in the deck.
    EXPECT_EQ(game->getCardDealer()->getDeckCards().size(), 24u) << "the first game is dealt";
    EXPECT_TRUE(game->getParameterLayer()->getIsJapanese());

    // The menu screens can be opened.
    GameManager::getInstance()->callOptionView();
    // The options open as a second scene above the game's, which stays on the stack.
    EXPECT_EQ(context_->stage().sceneCount(), 2u);
}

TEST_F(GameAppTest, AnEnglishDeviceIsNotJapanese) {
    // The device reports Language::Other, neither English nor Japanese, so a flag worked out as
    // "not English" would fail here.
    device(engine::Platform::iPhone, engine::Size(640, 1136), engine::Language::Other);
    GameApp app;
    app.launch();
    EXPECT_FALSE(GameManager::getInstance()->getIsJapanese());
}

TEST_F(GameAppTest, AnExistingViewIsUsedAndAMissingOneIsCreated) {
    device(engine::Platform::Android, engine::Size(720, 1280));
    // Kept as an address: the same pointer after launch means that the host's view was used and
    // not replaced by an equal one.
    const engine::View* hosts = context_->view();
    GameApp app;
    app.launch();
    EXPECT_EQ(context_->view(), hosts);
    EXPECT_EQ(context_->view()->getName(), "host");
    // Ends the first run by hand; GoogleTest calls TearDown again for the second. Until device()
    // runs, context_ still points at the destroyed context and must not be used.
    TearDown();

    device(engine::Platform::Android, std::nullopt);
    ASSERT_EQ(context_->view(), nullptr);
    GameApp second;
    ASSERT_TRUE(second.launch());
    ASSERT_NE(context_->view(), nullptr);
    EXPECT_EQ(context_->view()->getName(), GameApp::kViewName);
}

// There is no device() here: the attributes are asked of an application that was not launched, so
// they may not depend on launch having run.
TEST_F(GameAppTest, TheGlContextAsksForEightBitColourDepth24AndStencil8) {
    GameApp app;
    const engine::GLContextAttrs attrs = app.glContextAttributes();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(GameAppTest, BackgroundFreezesTheGameAndForegroundResumesItWhereItWas) {
    device(engine::Platform::Android, engine::Size(640, 1136));
    GameApp app;
    MainScene* game = launchAndDeal(app);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getSceneState(), scene_state::kInPlay);
    // Both clocks are read before leaving: the game's whole seconds and the stage's own time,
    // which the frames in the background must leave exactly equal.
    const int seconds = game->getElapsedTime();
    const double clock = context_->stage().time();

    app.enterBackground();
    // The host may go on stepping in the background. These 300 frames would add five seconds if
    // the stage did not ignore them.
    frames(60 * 5);
    EXPECT_EQ(context_->stage().time(), clock);
    EXPECT_EQ(game->getElapsedTime(), seconds);

    app.enterForeground();
    EXPECT_EQ(MainScene::findIn(context_->stage().getRunningScene()), game) << "not restarted";
    frames(60 * 2);
    // Only the 120 frames after the return count: exactly two seconds more, not seven.
    EXPECT_EQ(game->getElapsedTime(), seconds + 2);
    EXPECT_EQ(game->getCardDealer()->getDeckCards().size(), 24u);
}

// The kept game's file as the game would read it now.
std::optional<SavedGame> keptGame(const std::filesystem::path& dir) {
    // Opened as binary so that the parser gets the bytes unchanged. If the file is missing, the
    // text is empty and the parser still decides.
    std::ifstream in(dir / SavedGameFile::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const saved_game_text::Read read = saved_game_text::read(text.str());
    // Any other kind becomes nullopt, so a caller stops at has_value() and does not compare
    // against an empty game.
    if (read.kind != saved_game_text::Read::Kind::Game) {
        return std::nullopt;
    }
    return read.game;
}

TEST_F(GameAppTest, GoingToTheBackgroundAndQuittingWriteTheGameAsItStands) {
    // The way of leaving is a member function pointer, so both ways go through the same steps and
    // have to keep the same promises.
    struct Case {
        const char* name;
        void (GameApp::*leave)();
    };
    for (const Case& c :
         {Case{"background", &GameApp::enterBackground}, Case{"quit", &GameApp::willQuit}}) {
        SCOPED_TRACE(c.name);
        device(engine::Platform::Android, engine::Size(640, 1136));
        GameApp app;
        MainScene* game = launchAndDeal(app);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->getSceneState(), scene_state::kInPlay);
        // A draw, its cards at rest: the move is written when it has ended.
        game->runOpenDeck(true);
        frames(30);
        // The file is read only once pending writes are done. The wait goes through another
        // SavedGameFile on the same directory, not the game's own.
        SavedGameFile(world_->storeDir().string()).finishWrites();
        std::optional<SavedGame> kept = keptGame(world_->storeDir());
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->history.size(), 1u);
        const int32_t keptTime = kept->elapsedTime;

        // Later, with no move under way, leaving writes the clock as it is now and waits for it.
        frames(60 * 3);
        (app.*c.leave)();
        // Unlike the first read, no finishWrites comes before this one: the file must be complete
        // when the leaving call returns.
        kept = keptGame(world_->storeDir());
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->elapsedTime, game->getElapsedTime());
        // Three seconds of frames have passed; asking for two leaves room for clocks cut to whole
        // seconds.
        EXPECT_GE(kept->elapsedTime, keptTime + 2);
        // No frame runs between leaving and this capture, so the whole game can be compared, clock
        // included.
        EXPECT_TRUE(*kept == game->captureGame());

        // A move still moving is not written half done: the last completed one stays.
        game->runOpenDeck(true);
        (app.*c.leave)();
        kept = keptGame(world_->storeDir());
        ASSERT_TRUE(kept.has_value());
        // No frame has run since the second draw began, so it cannot have ended, and the history
        // still holds the first draw alone.
        EXPECT_EQ(kept->history.size(), 1u) << "the draw under way is not kept";
        app.enterForeground();
    }
}

TEST_F(GameAppTest, TheNativeStartHookLogsAndKeepsOneApplication) {
    device(engine::Platform::Android, engine::Size(720, 1280));
    GameApp* first = nativeStart();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(nativeApplication(), first);
    EXPECT_TRUE(logged("D/main: "));
    // A second start is allowed while the first application exists. The test does not ask whether
    // both calls give the same object, so first is not used after this line.
    GameApp* second = nativeStart();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(nativeApplication(), second);
    // After two starts, the application the hook holds must still be able to launch and show the
    // game.
    EXPECT_TRUE(nativeApplication()->launch());
    EXPECT_NE(MainScene::findIn(context_->stage().getRunningScene()), nullptr);
}

}  // namespace
}  // namespace klondike
