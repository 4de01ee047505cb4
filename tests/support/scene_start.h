#pragma once

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/stage.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"
#include "game/scene/main_scene.h"
#include "game/startup/game_app.h"

namespace klondike::testing {

// The game scene started by a test, and the engine scene that holds it.
struct StartedScene {
    engine::Scene* root = nullptr;
    MainScene* game = nullptr;  // null when the scene could not make its game
};

// Starts the game scene on `context` as the application object does on a tall phone: the game
// manager told the background type, the platform and the language, the card sheet loaded, the
// scene run (only when it holds the game).
inline StartedScene startMainScene(engine::Context& context, bool iOS, bool japanese) {
    GameManager* manager = GameManager::getInstance();
    manager->setBgType(design::kTallBackground);
    manager->setIsiOS(iOS);
    manager->setIsJapanese(japanese);
    context.frames().addFramesFromFile(GameApp::kSpriteSheet);
    StartedScene started;
    started.root = MainScene::createScene();
    started.game = MainScene::findIn(started.root);
    if (started.game != nullptr) {
        context.stage().runWithScene(started.root);
    }
    return started;
}

}  // namespace klondike::testing
