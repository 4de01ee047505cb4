#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/context.h"
#include "engine/stage.h"
#include "game/scene/main_scene.h"
#include "game/startup/game_app.h"
#include "tests/support/test_game.h"

namespace klondike {

// Every case: a fresh context for a device (a view of the host's frame size, the stand-in pack,
// a later start so that neither dialog opens unless a case asks for it), and the application
// launched by the case.
class GameAppTest : public ::testing::Test {
  protected:
    void TearDown() override { world_.reset(); }

    // A fresh context for the device; with a frame size, the host's view is installed first.
    void device(engine::Platform platform, std::optional<engine::Size> frame,
                engine::Language language = engine::Language::English, int startUpCount = 3) {
        testing::GameSetup setup;
        setup.assetRoot = KLONDIKE_PACK_DIR;
        setup.platform = platform;
        setup.language = language;
        setup.integers["StartUpCount"] = startUpCount;  // 3: neither dialog
        setup.frame = frame;
        setup.viewName = "host";
        world_.reset();  // the last run goes before the next is made
        world_ = std::make_unique<testing::TestGame>(setup, "klondike-app");
        context_ = &world_->context();
    }

    // Runs the stage for that many frames of 1/60 s.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            context_->stage().step(1.f / 60.f);
        }
    }

    // Launches app and lets its deal run for four seconds: the game's scene (null when there is
    // none).
    MainScene* launchAndDeal(GameApp& app) {
        app.launch();
        MainScene* game = MainScene::findIn(context_->stage().getRunningScene());
        if (game != nullptr) {
            frames(60 * 4);
        }
        return game;
    }

    bool logged(const std::string& prefix) {
        const auto& lines = context_->log().lines();
        return std::any_of(lines.begin(), lines.end(), [&prefix](const std::string& line) {
            return line.rfind(prefix, 0) == 0;
        });
    }

    std::unique_ptr<testing::TestGame> world_;
    engine::Context* context_ = nullptr;  // the context of world_
};

}  // namespace klondike
