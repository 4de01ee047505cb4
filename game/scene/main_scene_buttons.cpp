// The action-button bar, the play menu, the auto-place button and the return from the options
// screen.
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/app/option_switches.h"
#include "game/app/settings_keys.h"
#include "game/dealer/klondike_dealer.h"
#include "game/overlays/parameter_layer.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/scene/scene_transition.h"

namespace klondike {

namespace {

// The bar along the bottom: five buttons at x = 1, 3, 5, 7 and 9 tenths of the width.
constexpr const char* kBarPicture = "frm/fc_bar.png";
constexpr float kBarY = 25.f;
constexpr float kBarButtonScale = 1.f;
constexpr float kBarSlots = 10.f;
constexpr float kHelpSlot = 1.f;
constexpr float kHintSlot = 3.f;
constexpr float kPlayMenuSlot = 5.f;
constexpr float kUndoSlot = 7.f;
constexpr float kOptionSlot = 9.f;
constexpr engine::Color3 kBarLit{255, 255, 255};
constexpr engine::Color3 kBarDark{128, 128, 128};
constexpr float kBarTintTime = 0.25f;

// The play menu: three buttons in the middle over a dimmer.
constexpr float kNewGameY = 175.f;
constexpr float kRetryY = 125.f;
constexpr float kCancelY = 75.f;
constexpr float kPlayMenuScale = 0.8f;
constexpr float kPlayMenuFadeTime = 0.25f;
constexpr int kPlayMenuZ = 2;
constexpr int kDimmerZ = 1;
constexpr uint8_t kDimmerOpacity = 180;

// The auto-place button rises from below the bottom edge to y = 66.
constexpr float kAutoPlaceStartY = -16.f;
constexpr float kAutoPlaceRise = 82.f;
constexpr float kAutoPlaceScale = 0.8f;
constexpr float kAutoPlaceMoveTime = 0.25f;

// Tag of the leaving animation of a menu, so that a leaving menu is not sent off twice.
constexpr int kLeavingAction = 1;

// The size is asked for on each call, so a menu built later is laid out for the view as it is
// then.
engine::Size visibleSize() {
    return engine::ctx().view()->getVisibleSize();
}

// A button made of one picture (the same for the normal and the pressed look).
engine::MenuItem* button(const std::string& picture, int tag, engine::Vec2 at, float scale,
                         std::function<void(engine::MenuItem*)> action) {
    engine::MenuItem* item = engine::MenuItemImage::create(picture, picture, std::move(action));
    item->setTag(tag);
    item->setPosition(at);
    item->setScale(scale);
    return item;
}

// Chosen when a menu is built, so a language change shows the next time that menu is put up.
const char* languagePicture(const char* english, const char* japanese) {
    return GameManager::getInstance()->getIsJapanese() ? japanese : english;
}

// Sends every child with the tag that is not already leaving off with the given animation; a
// leaving menu no longer takes touches.
void sendOff(engine::Node* parent, int tag, const std::function<engine::Action*()>& leave) {
    // Gathered first, so that the walk over the parent's children is over before any of them is
    // changed.
    std::vector<engine::Node*> found;
    for (const auto& child : parent->getChildren()) {
        // A node that still carries the leaving action is fading or sliding out. Skipping it keeps
        // a second call from restarting that animation, and lets a new menu with the same tag be
        // sent off while the old one is still on its way out.
        if (child->getTag() == tag && child->getActionByTag(kLeavingAction) == nullptr) {
            found.push_back(child.get());
        }
    }
    for (engine::Node* node : found) {
        if (auto* menu = dynamic_cast<engine::Menu*>(node)) {
            menu->setEnabled(false);
        }
        // The factory is called once per node, so each node runs an action object of its own.
        engine::Action* action = leave();
        action->setTag(kLeavingAction);
        node->runAction(action);
    }
}

}  // namespace

// Builds the bar once: the picture, then one menu with the five buttons over it. The buttons stay
// tappable for the engine at all times; each callback checks isButtonEnabled itself, so clearing
// that flag is what makes the bar inert.
void MainScene::setActionButton(int8_t) {
    const engine::Size size = visibleSize();
    // One slot is a tenth of the width. On a view 320 wide it is 32, which puts help at 32, hint
    // at 96, the play menu at 160, undo at 224 and the options at 288.
    const float u = size.width / kBarSlots;
    engine::log("bt_width:%f", static_cast<double>(u));

    auto* bar = engine::Sprite::create(kBarPicture);
    bar->setPosition(size.width / 2.f, kBarY);
    addChild(bar, 0, kTagActionBar);

    GameManager* manager = GameManager::getInstance();
    // Reads isDrawThree at the tap rather than when the bar is built, because the options can
    // change the draw mode later. The help and options callbacks run it before they open their
    // screen.
    auto tellGameType = [this, manager] {
        manager->setGameType(isDrawThree ? GameManager::kGameTypeDrawThree
                                         : GameManager::kGameTypeDrawOne);
    };
    engine::MenuItem* help =
        button("bt/help.png", kTagHelpButton, {u * kHelpSlot, kBarY}, kBarButtonScale,
               [this, manager, tellGameType](engine::MenuItem*) {
                   if (isButtonEnabled) {
                       tellGameType();
                       manager->callHelpView();
                   }
               });
    engine::MenuItem* playMenu =
        button("bt/game.png", kTagPlayMenuButton, {u * kPlayMenuSlot, kBarY}, kBarButtonScale,
               [this](engine::MenuItem*) {
                   if (isButtonEnabled) {
                       // Cleared here, before the menu goes up, so that a second tap on the bar
                       // cannot stack another dimmer and menu on the first.
                       isButtonEnabled = false;
                       isPlayMenuOpen = true;
                       popUpPlayButton(true, 0);
                   }
               });
    engine::MenuItem* undo = button("bt/redo.png", kTagUndoButton, {u * kUndoSlot, kBarY},
                                    kBarButtonScale, [this](engine::MenuItem*) {
                                        // While automatic placement runs, an undo would take back
                                        // moves between its steps, so the tap is ignored until
                                        // isAutoMode is off.
                                        if (isButtonEnabled && !isAutoMode) {
                                            runRedo(true);
                                        }
                                    });
    const float optionX = u * kOptionSlot;
    engine::MenuItem* options =
        button("bt/setting.png", kTagOptionButton, {optionX, kBarY}, kBarButtonScale,
               [this, manager, tellGameType](engine::MenuItem*) {
                   if (isButtonEnabled) {
                       isOptionOpened = true;
                       tellGameType();
                       manager->callOptionView();
                   }
               });
    engine::log("bt_setting_posx:%f", static_cast<double>(optionX));
    engine::MenuItem* hint = button("bt/hint.png", kTagHintButton, {u * kHintSlot, kBarY},
                                    kBarButtonScale, [this](engine::MenuItem*) {
                                        if (isButtonEnabled) {
                                            runHint(true);
                                        }
                                    });

    auto* menu = engine::Menu::create({help, playMenu, undo, options, hint});
    // With the menu at the origin, the positions given to its items are positions in the scene.
    // The other menus here rely on the same.
    menu->setPosition(engine::Vec2{0.f, 0.f});
    addChild(menu, 0, kTagActionMenu);
}

// Lights or darkens the bar and lets its buttons act or not. When the bar is already in the asked
// state it returns at once and leaves isButtonEnabled alone, which the play menu also switches
// while the bar stays lit.
void MainScene::popUpActionButton(bool on, int) {
    if (on == isActionButtonOn) {
        return;
    }
    isActionButtonOn = on;
    isButtonEnabled = on;
    if (engine::Node* menu = getChildByTag(kTagActionMenu)) {
        const engine::Color3 c = on ? kBarLit : kBarDark;
        // The tint is only the look; taps are refused through isButtonEnabled, which has changed
        // already, before the quarter second of tinting is over.
        menu->runAction(engine::TintTo::create(kBarTintTime, c.r, c.g, c.b));
    }
}

// Puts up the three buttons and the deal number. Each callback acts only while isPlayMenuOpen is
// set, and popUpPlayButton(false) clears it, so one showing of the menu gives one choice.
void MainScene::setPlayButton() {
    const engine::Size size = visibleSize();
    const float x = size.width / 2.f;
    engine::MenuItem* newGame =
        button(languagePicture("bt/new.png", "bt/new_jp.png"), kTagNewGameButton, {x, kNewGameY},
               kPlayMenuScale, [this](engine::MenuItem*) {
                   if (isPlayMenuOpen) {
                       enterState(scene_transition::kPlayMenuChosen);
                       // The menu must close before the new game begins: closing sets
                       // isButtonEnabled to true, and runNewGame then enters the redeal state,
                       // whose own settings have to be the last ones. The retry below keeps the
                       // same order.
                       popUpPlayButton(false, 0);
                       // The first argument marks a choice from the menu, which makes the chance
                       // of an advertisement 1 in 3 instead of 1 in 2. The second says that no win
                       // came before.
                       runNewGame(true, false);
                   }
               });
    engine::MenuItem* retry =
        button(languagePicture("bt/retry.png", "bt/retry_jp.png"), kTagRetryButton, {x, kRetryY},
               kPlayMenuScale, [this](engine::MenuItem*) {
                   if (isPlayMenuOpen) {
                       enterState(scene_transition::kPlayMenuChosen);
                       popUpPlayButton(false, 0);
                       runRetry(true);
                   }
               });
    engine::MenuItem* cancel =
        button(languagePicture("bt/cancel.png", "bt/cancel_jp.png"), kTagCancelButton,
               {x, kCancelY}, kPlayMenuScale, [this](engine::MenuItem*) {
                   if (isPlayMenuOpen) {
                       enterState(scene_transition::kPlayMenuClosed);
                       // Nothing is dealt or cleared, so closing the menu is enough to hand the
                       // bar back to the player.
                       popUpPlayButton(false, 0);
                   }
               });
    auto* menu = engine::Menu::create({retry, newGame, cancel});
    menu->setPosition(engine::Vec2{0.f, 0.f});
    // Starts fully transparent, since the fade-in begins from nothing.
    menu->setOpacity(0);
    menu->runAction(engine::FadeIn::create(kPlayMenuFadeTime));
    addChild(menu, kPlayMenuZ, kTagPlayMenu);
    addDealNumberLabel();
}

// Showing swaps the bottom advertisement for the centre one and lays the dimmer (z 1) between the
// table (z 0) and the menu (z 2). Hiding undoes this and gives the bar its buttons back, whichever
// choice closed the menu.
void MainScene::popUpPlayButton(bool show, int) {
    GameManager* manager = GameManager::getInstance();
    if (show) {
        manager->displayBottomAd(false);
        manager->displayCenterAd(true);
        const engine::Size size = visibleSize();
        auto* dimmer = engine::Sprite::createRect(size, engine::Color3{0, 0, 0});
        dimmer->setOpacity(kDimmerOpacity);
        dimmer->setPosition(size.width / 2.f, size.height / 2.f);
        addChild(dimmer, kDimmerZ, kTagPlayMenuDimmer);
        enterState(scene_transition::kPlayMenu);
        setPlayButton();
        return;
    }
    isPlayMenuOpen = false;
    isButtonEnabled = true;
    manager->displayBottomAd(true);
    manager->displayCenterAd(false);
    // The dimmer and the deal number go at once; only the menu fades, and it removes itself at the
    // end of its sequence.
    removeChildByTag(kTagPlayMenuDimmer);
    removeChildByTag(kTagDealNumber);
    sendOff(this, kTagPlayMenu, [] {
        return engine::Sequence::create(
            {engine::FadeOut::create(kPlayMenuFadeTime), engine::RemoveSelf::create()});
    });
}

void MainScene::setAutoPlaceButton() {
    const engine::Size size = visibleSize();
    engine::MenuItem* item =
        button(languagePicture("bt/auto_place.png", "bt/auto_place_jp.png"), kTagAutoPlaceButton,
               {size.width / 2.f, kAutoPlaceStartY}, kAutoPlaceScale, [this](engine::MenuItem*) {
                   // The step runs first and the button then leaves. During the slide its menu is
                   // disabled by sendOff, so it takes no second tap.
                   runAutoPlace(true);
                   popUpAutoPlaceButton(false, 0);
               });
    auto* menu = engine::Menu::create({item});
    menu->setPosition(engine::Vec2{0.f, 0.f});
    // The menu moves, not the item: the item stays at -16 inside it while the menu goes from 0 to
    // 82, and -16 + 82 gives 66 on the screen.
    menu->runAction(engine::MoveBy::create(kAutoPlaceMoveTime, engine::Vec2{0.f, kAutoPlaceRise}));
    addChild(menu, 0, kTagAutoPlaceMenu);
}

void MainScene::popUpAutoPlaceButton(bool show, int) {
    if (show) {
        isAutoPlaceButtonOn = true;
        setAutoPlaceButton();
        return;
    }
    // The flag drops as the slide begins, so callers that test it, such as startGame and endGame,
    // do not send the button off again.
    isAutoPlaceButtonOn = false;
    sendOff(this, kTagAutoPlaceMenu, [] {
        return engine::Sequence::create(
            {engine::MoveBy::create(kAutoPlaceMoveTime, engine::Vec2{0.f, -kAutoPlaceRise}),
             engine::RemoveSelf::create()});
    });
}

// Compares the stored options with the members that hold the old ones and applies only the
// differences, so an unchanged option costs no relayout and does not touch the records. Each
// member is updated before the call that depends on it.
bool MainScene::runCloseOption(bool) {
    using namespace settings;
    enterState(scene_transition::kOptionsClosed);
    engine::Store& store = engine::ctx().store();
    const OptionSwitches on =
        OptionSwitches::of(store.getInteger(kSettingFlag, kSettingFlagDefault));
    isShowRate = on.showRate;
    // The cards on the table are not replaced; dealNewCards reads this at the next new deal.
    isWinnableOnly = store.getBool(kWinnableDeals, kWinnableDealsDefault);

    const bool reverse = on.reverse;
    const bool left = on.leftHanded;
    // A change of the reverse layout passes both switches in one mode, for example 1 + 2 = 3 for
    // reverse and left-handed, so a left-handed change made in the same visit is covered. The
    // lighter deck move below is for when that switch alone has changed.
    if (reverse != isReverseType) {
        engine::log("check_next_type");
        isReverseType = reverse;
        isLeftHanded = left;
        cardDealer->changeCardPosition(static_cast<int8_t>(layoutMode(reverse, left)));
    } else if (left != isLeftHanded) {
        isLeftHanded = left;
        cardDealer->changeDeckPosition(left);
    }

    const bool three = on.drawThree;
    if (three != isDrawThree) {
        isDrawThree = three;
        // Before the first move the game can still count for the new draw mode, which isDrawThree
        // already holds here. After a move the game would mix two modes, so it is barred from the
        // records: endGame then saves no time, score or win. The next startGame lifts the bar.
        if (playMoveCount <= 0) {
            GameManager::getInstance()->saveGameCount(isDrawThree, true);
        } else {
            isRecordInvalid = true;
        }
    }

    const bool show = on.showParam;
    if (show != isShowParam) {
        isShowParam = show;
        parameterLayer->setVisible(show);
    }

    const int sound = store.getInteger(kSoundSetting, kSoundSettingDefault);
    const bool music = hasBit(sound, kSoundBitMusic);
    if (music != isBgmOn) {
        isBgmOn = music;
        // Only the flags are set here and playBGM is not called. startPlay starts the music only
        // while isBgmPlaying is false, so with this set the next game does not start it a second
        // time.
        isBgmPlaying = music;
    }
    isSeOn = hasBit(sound, kSoundBitEffects);
    // Effects that were off may not have been loaded yet. They are loaded the first time they are
    // needed, and isSeLoaded keeps later returns from loading them again.
    if (isSeOn && !isSeLoaded) {
        loadSE();
    }
    // The draw mode and the records flag may have changed.
    noteMove();
    return true;
}

}  // namespace klondike
