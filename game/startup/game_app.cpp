/*
 * Turns the device's frame into a design size and background type, and builds the game scene to
 * fit them. Launch and a surface change share one set-up step, which records the design size and
 * background type it arrived at; a surface change compares that record with the earlier one to
 * choose between moving the felt and building the scene again. The backdrop comes last, since it
 * is measured against the current game scene's felt. A game in progress is kept before a rebuild,
 * on entering the background and on quitting.
 */
#include "game/startup/game_app.h"

#include <algorithm>
#include <memory>

#include "engine/context.h"
#include "engine/frame_cache.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "engine/surround.h"
#include "engine/view.h"
#include "game/app/control_pictures.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"
#include "game/menus/help_view_scene.h"
#include "game/menus/menu_screens.h"
#include "game/menus/option_view_scene.h"
#include "game/scene/felt.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"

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

// The leading true is what makes applyDisplaySetup put these sizes on the view.
DisplaySetup designed(float width, float height, int bgType, bool isiOS) {
    return DisplaySetup{true, width, height, bgType, isiOS};
}

}  // namespace

DisplaySetup chooseDisplaySetup(engine::Platform platform, float w, float h) {
    switch (platform) {
        case engine::Platform::iPhone:
            engine::log("framesize_height_%f", static_cast<double>(h));
            // The comparison is strict: a frame exactly 960 high takes the short design, one of
            // 961 the tall.
            if (h > kIphoneTallFrom) {
                return designed(design::kWidth, design::kTallHeight, design::kTallBackground, true);
            }
            return designed(design::kWidth, design::kShortHeight, design::kShortBackground, true);
        case engine::Platform::iPad:
            engine::log("framesize_height_%f", static_cast<double>(h));
            return designed(design::kWidth, design::kTallHeight, design::kTallBackground, true);
        case engine::Platform::Android:
            // Both conditions must hold, so a tall frame narrower than the design width still
            // takes the short design.
            if (h > kAndroidTallFrom && w >= design::kWidth) {
                // Scales the frame to the design width and keeps its aspect: a frame twice as wide
                // as the design and 1920 high gives a design height of 960.
                const float height = h * design::kWidth / w;
                engine::log("res_height:%f", static_cast<double>(height));
                return designed(design::kWidth, height, design::kTallBackground, false);
            }
            return designed(design::kWidth, design::kShortHeight, design::kShortBackground, false);
        case engine::Platform::Other:
            break;
    }
    // The zero sizes are not used, because the first field is false and the view keeps its own
    // design size. The background type and iOS flag still reach the game manager.
    return DisplaySetup{false, 0.f, 0.f, design::kTallBackground, true};
}

GameApp::~GameApp() = default;

bool GameApp::launch() {
    engine::Context& context = engine::ctx();
    // A view the host has already set is kept and only configured below.
    if (context.view() == nullptr) {
        context.setView(std::make_unique<engine::View>(kViewName));
    }
    engine::View* view = context.view();
    view->setDisplayStats(false);
    view->setAnimationInterval(kFrameInterval);
    // A surface wider than the game can use shows a portrait frame of the widest shape.
    view->setWidestFrame(design::kWidestFrame);

    const DisplaySetup setup = applyDisplaySetup();
    const bool japanese = getCurrentLanguage() == engine::Language::Japanese;

    GameManager* manager = GameManager::getInstance();
    // placeBackdrop reads the background type back from the manager, so it has to be stored before
    // the end of launch.
    manager->setBgType(setup.bgType);
    manager->setIsiOS(setup.isiOS);
    manager->setIsJapanese(japanese);
    registerMenuScreens();

    expectControlPictureSizes(context.textures());
    context.frames().addFramesFromFile(kSpriteSheet);
    engine::Scene* scene = MainScene::createScene();
    if (MainScene* game = MainScene::findIn(scene)) {
        // Set before the scene runs, so the choice is in place when the scene starts.
        game->setResumesSavedGame(resumesSavedGame);
    }
    context.stage().runWithScene(scene);
    placeBackdrop();
    return true;
}

DisplaySetup GameApp::applyDisplaySetup() {
    engine::View* view = engine::ctx().view();
    const engine::Size frame = view->getFrameSize();
    const DisplaySetup setup = chooseDisplaySetup(getTargetPlatform(), frame.width, frame.height);
    if (setup.setsDesignResolution) {
        view->setContentScaleFactor(kContentScale);
        view->setDesignResolutionSize(setup.designWidth, setup.designHeight,
                                      engine::View::Policy::ShowAll);
    }
    // Read back from the view, not taken from the set-up, which holds zeros when the view's own
    // design size is left alone.
    laidOutFor = view->getDesignResolutionSize();
    laidOutBgType = setup.bgType;
    return setup;
}

void GameApp::placeBackdrop() {
    engine::Stage& stage = engine::ctx().stage();
    const engine::View* view = engine::ctx().view();
    MainScene* game = MainScene::current();
    // Without a game scene, or without a sprite under the background tag, this is null and the
    // whole design area counts as covered.
    auto* felt = game != nullptr
                     ? dynamic_cast<engine::Sprite*>(game->getChildByTag(MainScene::kTagBackground))
                     : nullptr;
    // What every scene covers: the design area, where the game's felt reaches.
    const engine::Size design = view->getDesignResolutionSize();
    engine::Rect covered(0.f, 0.f, design.width, design.height);
    if (felt != nullptr) {
        const engine::Rect reach = felt->getBoundingBox();
        // The overlap of design area and felt, given as origin and size. With a design from 0 to
        // 640 across and a felt from -20 to 600, it starts at 0 and is 600 wide.
        covered = engine::Rect(
            std::max(covered.minX(), reach.minX()), std::max(covered.minY(), reach.minY()),
            std::min(covered.maxX(), reach.maxX()) - std::max(covered.minX(), reach.minX()),
            std::min(covered.maxY(), reach.maxY()) - std::max(covered.minY(), reach.minY()));
    }
    const engine::Rect surface = view->getSurfaceBounds();
    constexpr float kUnit = 1e-3f;  // design units closer than this count as the same edge
    // The tolerance keeps rounding from calling for a backdrop: with the covered area starting at
    // 0, a surface edge at -0.0005 still counts as covered, one at -0.01 does not.
    const bool coversAll =
        covered.minX() <= surface.minX() + kUnit && covered.minY() <= surface.minY() + kUnit &&
        covered.maxX() >= surface.maxX() - kUnit && covered.maxY() >= surface.maxY() - kUnit;
    if (coversAll) {
        stage.setBackdrop(nullptr);
        return;
    }
    // A backdrop already in place is reused and only fitted again, so its felt keeps the
    // background type it was created with. A new type needs the backdrop cleared first, as
    // surfaceChanged does.
    auto* backdrop = dynamic_cast<engine::Surround*>(stage.getBackdrop());
    if (backdrop == nullptr) {
        backdrop = engine::Surround::create();
        backdrop->addChild(felt::create(GameManager::getInstance()->getBgType()));
        stage.setBackdrop(backdrop);
    }
    backdrop->setInner(covered);
    // The felt added at creation is the backdrop's first child.
    auto* picture = dynamic_cast<engine::Sprite*>(backdrop->getChildren().front().get());
    felt::cover(picture, true);
}

void GameApp::surfaceChanged() {
    engine::Context& context = engine::ctx();
    // Copied now because applyDisplaySetup overwrites both members.
    const engine::Size before = laidOutFor;
    const int bgTypeBefore = laidOutBgType;
    applyDisplaySetup();
    // Two iPhone frames 1000 and 1200 high share the tall design and end up here. On Android the
    // tall design's height follows the aspect, so a new shape usually means a new layout.
    if (laidOutFor == before && laidOutBgType == bgTypeBefore) {
        // The same design in a surface of another shape: only the felt moves.
        if (MainScene* game = MainScene::current()) {
            game->placeBackground();
        }
    } else {
        relayout();
    }
    // The felt of the old background type goes with the old design.
    context.stage().setBackdrop(nullptr);
    // With the old backdrop gone, a new one is built if needed, using the type relayout has by
    // then given the manager.
    placeBackdrop();
    engine::Context::markScreenDirty();
}

bool GameApp::handlesBack() const {
    const engine::Stage& stage = engine::ctx().stage();
    if (stage.sceneCount() > 1) {
        return true;  // a screen over the game
    }
    const MainScene* game = MainScene::current();
    return game != nullptr && game->getSceneState() == scene_state::kPlayMenu;
}

void GameApp::relayout() {
    engine::Stage& stage = engine::ctx().stage();
    MainScene* game = MainScene::current();
    MainScene::Continuation before;
    if (game != nullptr) {
        // State and game are taken from the old scene while it still exists; the new scene gets
        // the state through the continuation and the game through the save.
        before.state = game->getSceneState();
        game->keepGame();
    }
    engine::Scene* running = stage.getRunningScene();
    // A running scene without the game in it is a screen laid over the game. Its first child tells
    // which one; an unrecognised screen leaves the continuation's default.
    if (running != nullptr && !running->getChildren().empty() &&
        MainScene::findIn(running) == nullptr) {
        engine::Node* screen = running->getChildren().front().get();
        if (dynamic_cast<OptionViewScene*>(screen) != nullptr) {
            before.screen = ScreenKind::Options;
        } else if (dynamic_cast<HelpViewScene*>(screen) != nullptr) {
            before.screen = ScreenKind::Help;
        }
    }
    GameManager::getInstance()->setBgType(laidOutBgType);
    // Down to the game scene, which the new one replaces; both go without a transition.
    while (stage.sceneCount() > 1) {
        stage.popScene();
    }
    engine::Scene* scene = MainScene::createScene();
    if (MainScene* next = MainScene::findIn(scene)) {
        // True whatever was chosen for launch: the game just kept is the one to carry on, even in
        // a run that began with a new deal.
        next->setResumesSavedGame(true);
        next->continueFrom(before);
    }
    stage.runWithScene(scene);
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
