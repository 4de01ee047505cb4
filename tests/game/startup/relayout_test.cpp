// The surface changing shape under a running game (a rotation, a resized window or page): the
// frame the game lays out, the game scene built again for it with the game carried on, what was
// open over it opened again, and the felt covering the surface at every shape.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/surround.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/menus/help_view_scene.h"
#include "game/menus/option_view_scene.h"
#include "game/resume/saved_game.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/startup/game_app.h"
#include "tests/game/startup/app_fixture.h"

namespace klondike {
namespace {

class RelayoutTest : public GameAppTest {
  protected:
    // The host's surface takes a new size and tells the application.
    void turn(GameApp& app, float width, float height) {
        context_->view()->setSurfaceSize(width, height);
        app.surfaceChanged();
        frames(2);
    }
    MainScene* game() const { return MainScene::current(); }
    template <class Screen>
    Screen* screenOnTop() const {
        engine::Scene* running = context_->stage().getRunningScene();
        if (running == nullptr || running->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<Screen*>(running->getChildren().front().get());
    }
    float designHeight() const { return context_->view()->getDesignResolutionSize().height; }
};

TEST_F(RelayoutTest, ARotationMidGameKeepsTheGameInTheLayoutOfTheNewFrame) {
    device(engine::Platform::Android, engine::Size(720, 1280));
    GameApp app;
    ASSERT_NE(launchAndDeal(app), nullptr);
    game()->runOpenDeck(true);
    frames(30);
    game()->runOpenDeck(true);
    frames(30);
    const SavedGame before = game()->captureGame();
    ASSERT_EQ(before.history.size(), 2u);
    const MainScene* portrait = game();

    struct Turn {
        const char* name;
        float width, height;
        float designHeight;  // of the frame the game lays out
    };
    const Turn turns[] = {
        // 1280 x 720: a 540 x 720 frame in the middle, 320 x 426.67 units.
        {"to landscape", 1280, 720, 720.f * 320.f / 540.f},
        {"back to portrait", 720, 1280, 1280.f * 320.f / 720.f},
        // A 20:9 phone.
        {"to a tall phone", 1440, 3200, 3200.f * 320.f / 1440.f},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        const MainScene* old = game();
        turn(app, t.width, t.height);
        ASSERT_NE(game(), nullptr);
        EXPECT_NE(game(), old) << "the scene is built again";
        EXPECT_NEAR(designHeight(), t.designHeight, 1e-3f);
        EXPECT_EQ(game()->getSceneState(), scene_state::kInPlay);
        SavedGame after = game()->captureGame();
        // The columns' layout is the new frame's.
        after.table.layout = before.table.layout;
        EXPECT_TRUE(after.table == before.table) << "the same cards in the same piles";
        EXPECT_EQ(after.history.size(), before.history.size()) << "undo reaches as far";
        EXPECT_EQ(after.moves, before.moves);
        EXPECT_EQ(after.score, before.score);
        EXPECT_GE(after.elapsedTime, before.elapsedTime) << "the clock is not reset";
        EXPECT_EQ(context_->stage().sceneCount(), 1u);
    }
    EXPECT_NE(game(), portrait);
    // A start is counted once, at launch: turning is no new start.
    EXPECT_EQ(context_->store().getInteger("StartUpCount", 0), 4);
}

TEST_F(RelayoutTest, TheSameDesignOnASurfaceOfAnotherWidthKeepsTheSceneAndMovesTheFelt) {
    device(engine::Platform::Android, engine::Size(1280, 720));
    GameApp app;
    ASSERT_NE(launchAndDeal(app), nullptr);
    const MainScene* scene = game();
    // Wider, the same height: the frame is the same 540 x 720.
    turn(app, 1600, 720);
    EXPECT_EQ(game(), scene) << "nothing to lay out again";
    EXPECT_EQ(context_->view()->getFrameSize(), engine::Size(540, 720));
    auto* backdrop = dynamic_cast<engine::Surround*>(context_->stage().getBackdrop());
    ASSERT_NE(backdrop, nullptr) << "the felt beside the frame";
    const engine::Rect surface = context_->view()->getSurfaceBounds();
    const engine::Rect felt = backdrop->getChildren().front()->getBoundingBox();
    EXPECT_LE(felt.minX(), surface.minX() + 1e-3f);
    EXPECT_GE(felt.maxX(), surface.maxX() - 1e-3f);
}

TEST_F(RelayoutTest, AScreenOpenOverTheGameIsOpenAgainAfterTheTurn) {
    struct Case {
        const char* name;
        void (GameManager::*open)();
        bool options;
    };
    for (const Case& c : {Case{"options", &GameManager::callOptionView, true},
                          Case{"help", &GameManager::callHelpView, false}}) {
        SCOPED_TRACE(c.name);
        device(engine::Platform::Android, engine::Size(720, 1280));
        GameApp app;
        ASSERT_NE(launchAndDeal(app), nullptr);
        (GameManager::getInstance()->*c.open)();
        frames(60);
        turn(app, 1280, 720);
        EXPECT_EQ(context_->stage().sceneCount(), 2u) << "the screen over the new game scene";
        if (c.options) {
            EXPECT_NE(screenOnTop<OptionViewScene>(), nullptr);
        } else {
            EXPECT_NE(screenOnTop<HelpViewScene>(), nullptr);
        }
        // Closing it shows the game, still in play.
        context_->events().keyReleased(engine::KeyCode::Back);
        frames(60);
        EXPECT_EQ(context_->stage().sceneCount(), 1u);
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->getSceneState(), scene_state::kInPlay);
    }
}

TEST_F(RelayoutTest, TheFirstRunDialogOpenAcrossATurnOpensAgainWithoutCountingAStart) {
    device(engine::Platform::Android, engine::Size(720, 1280), engine::Language::English, 0);
    GameApp app;
    app.launch();
    frames(30);
    ASSERT_EQ(game()->getSceneState(), scene_state::kSettingDialog);
    turn(app, 1280, 720);
    EXPECT_EQ(game()->getSceneState(), scene_state::kSettingDialog);
    EXPECT_EQ(context_->store().getInteger("StartUpCount", -1), 1);
}

// The felt covers the whole surface at every shape: the game's own felt, and where that falls
// short (beside a narrowed frame, a sliver of a pixel on a 9:16 phone), the felt beneath it.
TEST_F(RelayoutTest, TheFeltCoversTheSurfaceAtEveryShape) {
    struct Case {
        const char* name;
        engine::Platform platform;
        float width, height;
    };
    const Case cases[] = {
        {"9:16 phone", engine::Platform::Android, 720, 1280},
        {"20:9 phone", engine::Platform::Android, 1440, 3200},
        {"3:4 tablet", engine::Platform::Android, 768, 1024},
        {"2:3", engine::Platform::Android, 640, 960},
        {"landscape phone", engine::Platform::Android, 1280, 720},
        {"desktop browser", engine::Platform::Android, 1366, 768},
        {"iPad (a 9:16 design on 3:4)", engine::Platform::iPad, 1536, 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device(c.platform, engine::Size(c.width, c.height));
        GameApp app;
        ASSERT_NE(launchAndDeal(app), nullptr);
        const engine::View& view = *context_->view();
        EXPECT_LE(view.getFrameSize().width / view.getFrameSize().height, 0.75f + 1e-3f);
        const engine::Rect surface = view.getSurfaceBounds();
        const engine::Rect felt =
            game()->getChildByTag(MainScene::kTagBackground)->getBoundingBox();
        auto* backdrop = dynamic_cast<engine::Surround*>(context_->stage().getBackdrop());
        if (backdrop == nullptr) {
            constexpr float kEdge = 1e-3f;
            EXPECT_LE(felt.minX(), surface.minX() + kEdge);
            EXPECT_LE(felt.minY(), surface.minY() + kEdge);
            EXPECT_GE(felt.maxX(), surface.maxX() - kEdge);
            EXPECT_GE(felt.maxY(), surface.maxY() - kEdge);
            continue;
        }
        // The felt beneath reaches across the surface (short of it by a sliver at most, which
        // it is moved out to fill); the scenes cover the inside.
        const engine::Rect under = backdrop->getChildren().front()->getBoundingBox();
        constexpr float kSliver = 1.f - 0.01f;
        EXPECT_GE(under.size.width, surface.size.width * kSliver);
        EXPECT_GE(under.size.height, surface.size.height * kSliver);
        const engine::Rect inner = backdrop->getInner();
        EXPECT_GE(inner.minX(), felt.minX() - 1e-3f);
        EXPECT_GE(inner.minY(), felt.minY() - 1e-3f);
        EXPECT_LE(inner.maxX(), felt.maxX() + 1e-3f);
        EXPECT_LE(inner.maxY(), felt.maxY() + 1e-3f);
    }
}

}  // namespace
}  // namespace klondike
