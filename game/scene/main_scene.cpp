// Creation, initialisation and the entry routine of the game scene.
#include "game/scene/main_scene.h"
#include "game/scene/scene_transition.h"

#include <cstdio>
#include <string>

#include "engine/context.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/touch.h"
#include "engine/view.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"
#include "game/app/option_switches.h"
#include "game/app/settings_keys.h"
#include "game/dealer/klondike_dealer.h"
#include "game/overlays/game_object.h"
#include "game/overlays/parameter_layer.h"
#include "game/resume/saved_game_file.h"
#include "game/scene/felt.h"
#include "game/scene/position_watch.h"
#include "game/scene/scene_state.h"
#include "game/scene/winnable_deals.h"

namespace klondike {

namespace {

constexpr const char* kWatchKey = "watchPosition";
constexpr int kOverlayZ = 1;
// The review request comes back every this many starts.
constexpr signed char kReviewInterval = 25;

// The one game scene of the run.
MainScene* gCurrent = nullptr;

}  // namespace

engine::Scene* MainScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the scene is still returned, just without it, and findIn() then
    // gives null.
    if (MainScene* layer = MainScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

MainScene* MainScene::create() {
    auto* layer = new MainScene();
    // Only a layer that was initialised is handed to autorelease; a failed one is deleted
    // directly. The caller has to keep the result, as createScene() does by adding it to the
    // scene.
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MainScene* MainScene::findIn(engine::Node* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    // Looks at direct children only and returns the first match.
    for (const auto& child : scene->getChildren()) {
        if (auto* game = dynamic_cast<MainScene*>(child.get())) {
            return game;
        }
    }
    return nullptr;
}

// Null until a scene's init() has run, and again once that scene is destroyed.
MainScene* MainScene::current() {
    return gCurrent;
}

MainScene::~MainScene() {
    // Another scene may have taken the place in its own init() while this one was still alive; its
    // entry must stay.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
    // The scene can outlive the engine context when the program ends, so the context is checked
    // before its events are used.
    if (placedListener != nullptr && engine::Context::currentOrNull() != nullptr) {
        engine::ctx().events().removeListener(placedListener);
    }
}

bool MainScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    gCurrent = this;
    isFirstEntry = true;
    recycleCount = 0;
    isBgmPlaying = false;
    isSeLoaded = false;
    // The flags come first because the card layout further down is chosen from isReverseType and
    // isLeftHanded.
    readSettingFlags();
    initGameData(0);

    // Touches reach the scene in drawing order like every node's; they are not swallowed, so the
    // menus above keep their own handling.
    auto* touches = engine::TouchListener::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touches->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    engine::ctx().events().addListener(touches, this);
    auto* keys = engine::KeyListener::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event* e) { onKeyPressed(key, e); };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); };
    engine::ctx().events().addListener(keys, this);

    GameManager* manager = GameManager::getInstance();
    engine::Sprite* picture = felt::create(manager->getBgType());
    addChild(picture, 0, kTagBackground);
    placeBackground();

    cardDealer = KlondikeDealer::create();
    cardDealer->initCardPosition(layoutMode(isReverseType, isLeftHanded), false);
    addChild(cardDealer);

    gameObject = GameObject::create();
    addChild(gameObject, kOverlayZ);

    parameterLayer = ParameterLayer::create();
    parameterLayer->setIsShortSize(manager->getBgType() == design::kShortBackground);
    parameterLayer->setIsJapanese(manager->getIsJapanese());
    addChild(parameterLayer, kOverlayZ);

    // This only forms the path; the file is not read before load() is called. An empty storeDir
    // means that no game is kept.
    savedGameFile = std::make_unique<SavedGameFile>(engine::ctx().config().storeDir);
    positionWatch = std::make_unique<PositionWatch>(engine::ctx().config().background);
    winnableDeals = std::make_unique<WinnableDeals>(engine::ctx().config().background);
    // The first winnable deal is searched from the start, so that it is ready for the first deal.
    followWinnableDeals();
    schedule([this](float dt) { watchPosition(dt); }, 0.f, kWatchKey);

    initCustomEvent();
    setActionButton(0);
    loadSE();
    return true;
}

void MainScene::readSettingFlags() {
    using namespace settings;
    const int flags = engine::ctx().store().getInteger(kSettingFlag, kSettingFlagDefault);
    engine::log("setting_flag_val:%d", flags);
    // Most switches are packed into one stored integer; the choice of winnable deals has a key of
    // its own.
    const OptionSwitches on = OptionSwitches::of(flags);
    isReverseType = on.reverse;
    isLeftHanded = on.leftHanded;
    isDrawThree = on.drawThree;
    isShowParam = on.showParam;
    isShowRate = on.showRate;
    isWinnableOnly = engine::ctx().store().getBool(kWinnableDeals, kWinnableDealsDefault);
}

int MainScene::layoutMode(bool reverse, bool left) {
    // Two independent bits: 0 for neither, 1 for reverse, 2 for left-handed and 3 for both.
    return (reverse ? 1 : 0) + (left ? 2 : 0);
}

// Sets the state of a single game. The argument is not used, and recycleCount and the sound flags
// are set by init() instead.
void MainScene::initGameData(int8_t) {
    enterState(scene_transition::kSetUp);
    isAutoPlaced = false;
    isAutoMode = false;
    isRecordInvalid = false;
    selectedDepth = 0;
    selectedPile = -1;
    elapsedTime = 0;
    score = 0;
    isActionButtonOn = true;
    touchHoldTime = 0.f;
    isDragging = false;
    isOptionOpened = false;
}

void MainScene::initCustomEvent() {
    // The listener is remembered so that the destructor can remove it; its callback holds a plain
    // pointer to this scene.
    placedListener = engine::ctx().events().addCustomListener(
        kPlacedEvent, [this](engine::CustomEvent*) { onPlaced(); }, this);
}

void MainScene::onEntryFinished() {
    engine::Layer::onEntryFinished();
    GameManager* manager = GameManager::getInstance();
    // A later entry is a return to a scene already in use, so it deals nothing and leaves the
    // start count alone.
    if (!isFirstEntry) {
        manager->displayBottomAd(true);
        if (isOptionOpened) {
            // Cleared before the closing runs, so that the next entry does not close the options a
            // second time.
            isOptionOpened = false;
            runCloseOption(true);
        }
        return;
    }
    isFirstEntry = false;
    // A game carried on from the last run skips countStartUp() here, and with it both dialogs.
    if (continuation) {
        enterContinued();
        return;
    }
    const int32_t count = manager->countStartUp(kReviewInterval);
    // Zero has to be tested first, because 0 % 25 is 0 as well and would ask for the review. A
    // count of 0 opens the settings, 7 deals at once and 25 or 50 brings the review request. With
    // either dialog, no game is dealt here.
    if (count == 0) {
        enterState(scene_transition::kSettingDialog);
        gameObject->popUpSettingDialog(true);
    } else if (count % kReviewInterval != 0) {
        dealFirstGame();
    } else {
        enterState(scene_transition::kReviewDialog);
        gameObject->popUpReviewDialog(true);
    }
}

}  // namespace klondike
