/*
 * Assembles the options screen from the shared title-bar helpers and routes its closing through
 * the game manager. init() must store the language before it picks the bar picture and calls
 * setCheckBox(), because both read isJapanese. A touch on the bar's close area and a release of
 * the back key both end in closeSelfView().
 */
#include "game/menus/option_view_scene.h"

#include "engine/context.h"
#include "engine/sprite.h"
#include "game/app/game_manager.h"
#include "game/menus/title_bar.h"

namespace klondike {

namespace {

constexpr char kBarPictureJa[] = "howto/option_bar.png";
constexpr char kBarPictureEn[] = "howto/option_bar_en.png";

}  // namespace

engine::Scene* OptionViewScene::createScene() {
    return title_bar::createScene<OptionViewScene>();
}

bool OptionViewScene::init() {
    // Touches are not swallowed, so that the check boxes still get theirs.
    if (!title_bar::initScreen(*this)) {
        return false;
    }

    isJapanese = GameManager::getInstance()->getIsJapanese();

    const engine::Size visible = engine::ctx().visibleSize();
    engine::Sprite* bar = engine::Sprite::create(isJapanese ? kBarPictureJa : kBarPictureEn);
    bar->setPosition(visible.width / 2, visible.height - title_bar::kDropFromTop);
    // touchCloses() looks the bar up by this tag; without it no touch would close the screen.
    addChild(bar, 0, title_bar::kTag);

    setCheckBox();
    return true;
}

void OptionViewScene::closeSelfView() {
    GameManager::getInstance()->closeOptionView();
}

bool OptionViewScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (title_bar::touchCloses(*this, *touch)) {
        closeSelfView();
    }
    return true;
}

void OptionViewScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) {
        closeSelfView();
    }
}

}  // namespace klondike
