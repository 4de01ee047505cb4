/*
 * Drives the manager's screen changes on a stage that the tests step by hand, so positions can be
 * read in the middle of a transition. The call methods push a screen built by the factory
 * registered for its kind, and the close methods pop the running scene. SetUp puts a plain game
 * scene on the stage and registers two factories that count their use. Tests tell the scenes apart
 * by tag, and the pop tests first go through open() to start from a finished push.
 */
#include "app_fixture.h"
#include "engine/scene.h"
#include "engine/view.h"

namespace klondike::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGameTag = 1;
constexpr int kHelpTag = 2;
constexpr int kOptionsTag = 3;
constexpr float kDesignWidth = 320.0f;
constexpr float kDesignHeight = 568.0f;

engine::Scene* plainScene(int tag) {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(tag);
    return scene;
}

// The game scene runs; the help and options screens are plain scenes.
class NavigationTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The surface is twice the design size in each direction. The positions checked below are
        // in design units, 320 x 568.
        auto view = std::make_unique<engine::View>("test", engine::Size(640, 1136));
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight);
        context().setView(std::move(view));
        game_ = plainScene(kGameTag);
        stage().runWithScene(game_.get());
        stage().step(kFrame);
        GameManager::setScreenFactory(ScreenKind::Help, [this] {
            ++screensMade_;
            return plainScene(kHelpTag);
        });
        GameManager::setScreenFactory(ScreenKind::Options, [this] {
            ++screensMade_;
            return plainScene(kOptionsTag);
        });
        // Drops the host calls recorded during set-up, since the tests compare the whole list.
        takeHostCalls();
    }

    engine::Stage& stage() { return context().stage(); }
    int runningTag() { return stage().getRunningScene()->getTag(); }

    // Runs frames until `seconds` have passed since the last call's start.
    void stepFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one: 0.25 s is 15 frames, 0.2 s is 12 and 0.1 s is 6.
        for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) {
            stage().step(kFrame);
        }
    }

    // Opens a screen and lets its transition finish.
    void open(void (GameManager::*call)()) {
        (manager().*call)();
        // Longer than the 0.5 s transition, so the screen has settled.
        stepFor(0.6f);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_FALSE(stage().isInTransition());
        // Removes the banner call made by the push, so the pop test sees only what closing causes.
        takeHostCalls();
    }

    // A reference of the test's own, so the scene's position can be read whatever the stage does
    // with it.
    engine::RefPtr<engine::Scene> game_;
    int screensMade_ = 0;
};

struct PushRow {
    const char* name;
    void (GameManager::*call)();
    int tag;
};

class PushScreenTest : public NavigationTest, public ::testing::WithParamInterface<PushRow> {};

TEST_P(PushScreenTest, HidesTheBannerAndMovesTheScreenInFromTheBottom) {
    const PushRow& row = GetParam();
    (manager().*row.call)();
    EXPECT_EQ(takeHostCalls(), Strings{"hideBannerAd(false)"});
    EXPECT_EQ(screensMade_, 1);
    // The pushed screen counts as the running scene at once, while its transition is still going
    // on.
    ASSERT_EQ(runningTag(), row.tag);
    engine::Scene* screen = stage().getRunningScene();
    EXPECT_TRUE(stage().isInTransition());

    // Half of the transition. The checks ask only for a place strictly between -568 and 0, with
    // one unit of margin, so they do not depend on the exact curve of the movement.
    stepFor(0.25f);
    EXPECT_EQ(screen->getPositionX(), 0.0f);
    EXPECT_LT(screen->getPositionY(), -1.0f) << "below its place, coming up";
    EXPECT_GT(screen->getPositionY(), -kDesignHeight + 1.0f);
    EXPECT_EQ(game_->getPosition(), engine::Vec2(0, 0)) << "the game scene stays put";

    stepFor(0.2f);
    EXPECT_TRUE(stage().isInTransition()) << "0.45 s of 0.5 s";
    // 15 + 12 + 6 = 33 frames, or 0.55 s, just past the end.
    stepFor(0.1f);
    EXPECT_FALSE(stage().isInTransition());
    EXPECT_EQ(screen->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(stage().sceneCount(), 2u) << "the game scene stays beneath";
}

INSTANTIATE_TEST_SUITE_P(Rows, PushScreenTest,
                         ::testing::Values(PushRow{"Help", &GameManager::callHelpView, kHelpTag},
                                           PushRow{"Options", &GameManager::callOptionView,
                                                   kOptionsTag}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PopRow {
    const char* name;
    void (GameManager::*open)();
    void (GameManager::*close)();
    float incomingSide;  // +1: the game scene comes in from the right, -1: from the left
};

class PopScreenTest : public NavigationTest, public ::testing::WithParamInterface<PopRow> {};

TEST_P(PopScreenTest, TheGameSceneSlidesBackIn) {
    const PopRow& row = GetParam();
    open(row.open);
    // Keeps the closed screen alive after the stage lets go of it, because its position is still
    // read during the slide.
    engine::RefPtr<engine::Scene> screen(stage().getRunningScene());

    (manager().*row.close)();
    EXPECT_EQ(runningTag(), kGameTag);
    EXPECT_TRUE(stage().isInTransition());
    EXPECT_TRUE(takeHostCalls().empty()) << "the game scene shows the banner itself";

    stepFor(0.25f);
    // Multiplying by the side folds both directions into one check. For Options the side is -1, so
    // a game scene at x = -160 gives 160, inside the range from 1 to 319, and the leaving screen
    // at a positive x gives a negative product.
    EXPECT_GT(game_->getPositionX() * row.incomingSide, 1.0f);
    EXPECT_LT(game_->getPositionX() * row.incomingSide, kDesignWidth - 1.0f);
    EXPECT_LT(screen->getPositionX() * row.incomingSide, -1.0f) << "pushed out the other side";
    EXPECT_EQ(game_->getPositionY(), 0.0f);

    stepFor(0.2f);
    EXPECT_TRUE(stage().isInTransition()) << "0.45 s of 0.5 s";
    stepFor(0.1f);
    EXPECT_FALSE(stage().isInTransition());
    EXPECT_EQ(game_->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(stage().sceneCount(), 1u);
    EXPECT_FALSE(stage().hasEnded());
}

INSTANTIATE_TEST_SUITE_P(Rows, PopScreenTest,
                         ::testing::Values(PopRow{"Help", &GameManager::callHelpView,
                                                  &GameManager::closeHelpView, 1.0f},
                                           PopRow{"Options", &GameManager::callOptionView,
                                                  &GameManager::closeOptionView, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, ClosingTheLastSceneEndsTheApplication) {
    // The game scene is the only one on the stack here, so the close method pops it and leaves the
    // stage empty.
    manager().closeOptionView();
    stepFor(0.6f);
    EXPECT_TRUE(stage().hasEnded());
    EXPECT_EQ(stage().sceneCount(), 0u);
}

TEST_F(NavigationTest, WithoutAScreenNothingIsPushed) {
    // Two ways to have no screen: no factory at all, and a factory that returns null. Both must
    // log and leave the stage as it was.
    GameManager::setScreenFactory(ScreenKind::Help, nullptr);
    GameManager::setScreenFactory(ScreenKind::Options, [] { return nullptr; });
    takeLog();
    manager().callHelpView();
    manager().callOptionView();
    // The banner is hidden in either case, even though no screen follows.
    EXPECT_EQ(takeHostCalls(), (Strings{"hideBannerAd(false)", "hideBannerAd(false)"}));
    EXPECT_EQ(takeLog(), (Strings{"no_help_screen", "no_options_screen"}));
    EXPECT_FALSE(stage().isInTransition());
    EXPECT_EQ(stage().sceneCount(), 1u);
    EXPECT_EQ(runningTag(), kGameTag);
}

TEST_F(NavigationTest, TheFactoriesAreForgottenWithTheManager) {
    // Drops the factories that SetUp registered, so the next manager has none to call and the
    // counter stays at 0.
    GameManager::resetForTests();
    manager().callHelpView();
    EXPECT_EQ(screensMade_, 0);
    EXPECT_EQ(stage().sceneCount(), 1u);
}

}  // namespace
}  // namespace klondike::testing
