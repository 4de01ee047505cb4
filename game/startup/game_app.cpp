#include "game/startup/game_app.h"

#include <memory>

#include "engine/context.h"
#include "engine/frame_cache.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "game/app/control_pictures.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"
#include "game/menus/menu_screens.h"
#include "game/scene/main_scene.h"

namespace klondike {

namespace {

// One frame every 1/60 s, in single precision as the engine's interval is usually written.
constexpr float kFrameInterval = 1.0f / 60.0f;
// Pictures are drawn for phones at two pixels per design unit.
constexpr float kContentScale = 2.0f;

// iPhone frames taller than this use the tall design.
constexpr float kIphoneTallFrom = 960.f;
// Android frames taller than this (and at least the design width wide) follow their aspect.
constexpr float kAndroidTallFrom = 480.f;

DisplaySetup designed(float width, float height, int bgType, bool isiOS) {
    return DisplaySetup{true, width, height, bgType, isiOS};
}

}  // namespace

DisplaySetup chooseDisplaySetup(engine::Platform platform, float w, float h) {
    switch (platform) {
        case engine::Platform::iPhone:
            engine::log("framesize_height_%f", static_cast<double>(h));
            if (h > kIphoneTallFrom) {
                return designed(design::kWidth, design::kTallHeight, design::kTallBackground, true);
            }
            return designed(design::kWidth, design::kShortHeight, design::kShortBackground, true);
        case engine::Platform::iPad:
            engine::log("framesize_height_%f", static_cast<double>(h));
            return designed(design::kWidth, design::kTallHeight, design::kTallBackground, true);
        case engine::Platform::Android:
            if (h > kAndroidTallFrom && w >= design::kWidth) {
                const float height = h * design::kWidth / w;
                engine::log("res_height:%f", static_cast<double>(height));
                return designed(design::kWidth, height, design::kTallBackground, false);
            }
            return designed(design::kWidth, design::kShortHeight, design::kShortBackground, false);
        case engine::Platform::Other:
            break;
    }
    return DisplaySetup{false, 0.f, 0.f, design::kTallBackground, true};
}

GameApp::~GameApp() = default;

bool GameApp::launch() {
    engine::Context& context = engine::ctx();
    if (context.view() == nullptr) {
        context.setView(std::make_unique<engine::View>(kViewName));
    }
    engine::View* view = context.view();
    view->setDisplayStats(false);
    view->setAnimationInterval(kFrameInterval);

    const engine::Size frame = view->getFrameSize();
    const DisplaySetup setup = chooseDisplaySetup(getTargetPlatform(), frame.width, frame.height);
    if (setup.setsDesignResolution) {
        view->setContentScaleFactor(kContentScale);
        view->setDesignResolutionSize(setup.designWidth, setup.designHeight,
                                      engine::View::Policy::ShowAll);
    }
    const bool japanese = getCurrentLanguage() == engine::Language::Japanese;

    GameManager* manager = GameManager::getInstance();
    manager->setBgType(setup.bgType);
    manager->setIsiOS(setup.isiOS);
    manager->setIsJapanese(japanese);
    registerMenuScreens();

    expectControlPictureSizes(context.textures());
    context.frames().addFramesFromFile(kSpriteSheet);
    engine::Scene* scene = MainScene::createScene();
    if (MainScene* game = MainScene::findIn(scene)) {
        game->setResumesSavedGame(resumesSavedGame);
    }
    context.stage().runWithScene(scene);
    return true;
}

void GameApp::enterBackground() {
    engine::ctx().stage().pause();
    // A phone may end a process in the background without a word.
    if (MainScene* game = MainScene::current()) {
        game->keepGame();
    }
}

void GameApp::willQuit() {
    if (MainScene* game = MainScene::current()) {
        game->keepGame();
    }
}

void GameApp::enterForeground() {
    engine::ctx().stage().resume();
}

engine::GLContextAttrs GameApp::glContextAttributes() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    return attrs;
}

}  // namespace klondike
