/*
 * Shows a help picture, Japanese or English, inside a vertical scroll view and lets the player
 * reset the records. The init method builds everything on the shared title bar setup; the reset
 * button is part of the scrolled content, while the bar belongs to the screen and stays put. A
 * touch that title_bar takes as closing, or the back key, leads to closeSelfView, which hands the
 * closing to the game manager. A press on the button runs the reset and adds a short message that
 * removes itself.
 */
#include "game/menus/help_view_scene.h"

#include "engine/actions_compose.h"
#include "engine/actions_instant.h"
#include "engine/context.h"
#include "engine/image_view.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "game/app/game_manager.h"
#include "game/menus/title_bar.h"

namespace klondike {

namespace {

constexpr char kHelpPictureJa[] = "howto/help_view.png";
constexpr char kHelpPictureEn[] = "howto/help_view_en.png";
constexpr char kResetPictureJa[] = "bt/record_reset_jp.png";
constexpr char kResetPictureEn[] = "bt/record_reset.png";
constexpr char kBarPictureJa[] = "howto/help_bar.png";
constexpr char kBarPictureEn[] = "howto/help_bar_en.png";

// The scrolling view fills the screen below the title bar: (w, h - kBarRoom).
constexpr float kBarRoom = 40.f;
// The reset button sits at (w / 2, kResetButtonY) of the scrolled content, at this scale.
constexpr float kResetButtonY = 50.f;
constexpr float kResetButtonScale = 0.8f;

constexpr char kResetMessageJa[] = "記録がリセットされました";
constexpr char kResetMessageEn[] = "The records are initialized";
constexpr float kMessageFontSize = 18.f;
constexpr float kMessageY = 20.f;
constexpr engine::Color3 kMessageColour{0, 0, 0};

}  // namespace

engine::Scene* HelpViewScene::createScene() {
    return title_bar::createScene<HelpViewScene>();
}

bool HelpViewScene::init() {
    // Touches are not swallowed: the scrolling view and the button still get theirs.
    if (!title_bar::initScreen(*this)) {
        return false;
    }

    const bool japanese = GameManager::getInstance()->getIsJapanese();
    const engine::Size visible = engine::ctx().visibleSize();
    const float w = visible.width;
    const float h = visible.height;

    engine::ImageView* picture =
        engine::ImageView::create(japanese ? kHelpPictureJa : kHelpPictureEn);
    const engine::Size pictureSize = picture->getContentSize();
    picture->setPosition(pictureSize.width / 2, pictureSize.height / 2);
    picture->setTag(kHelpPictureTag);

    engine::ScrollView* scroll = engine::ScrollView::create();
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setBounceEnabled(true);
    // The content takes exactly the picture's size, so the scroll range follows from whichever
    // language picture was loaded.
    scroll->setInnerContainerSize(pictureSize);
    // With a screen height of 480 the view is 440 high and, standing at the origin, leaves the top
    // 40 for the bar.
    scroll->setContentSize(engine::Size(w, h - kBarRoom));
    scroll->setPosition(engine::Vec2::ZERO);
    scroll->setTag(kScrollViewTag);
    scroll->addChild(picture);
    addChild(scroll);

    const char* resetPicture = japanese ? kResetPictureJa : kResetPictureEn;
    // One picture serves both button states, so a press does not swap the image.
    engine::MenuItemImage* reset = engine::MenuItemImage::create(
        resetPicture, resetPicture, [this](engine::MenuItem* item) { runRecordReset(item); });
    reset->setScale(kResetButtonScale);
    reset->setPosition(w / 2, kResetButtonY);
    engine::Menu* menu = engine::Menu::create({reset});
    // At the origin the menu adds no offset, so kResetButtonY counts from the bottom of the
    // scrolled content.
    menu->setPosition(engine::Vec2::ZERO);
    scroll->addChild(menu);

    engine::Sprite* bar = engine::Sprite::create(japanese ? kBarPictureJa : kBarPictureEn);
    bar->setPosition(w / 2, h - title_bar::kDropFromTop);
    addChild(bar, 0, title_bar::kTag);
    return true;
}

void HelpViewScene::closeSelfView() {
    GameManager::getInstance()->closeHelpView();
}

void HelpViewScene::runRecordReset(engine::MenuItem*) {
    engine::log("reset_button_pressed");
    GameManager* manager = GameManager::getInstance();
    manager->resetSaveData(true);

    const engine::Size visible = engine::ctx().visibleSize();
    engine::Label* message =
        engine::Label::create(manager->getIsJapanese() ? kResetMessageJa : kResetMessageEn,
                              title_bar::kFont, kMessageFontSize);
    message->setColor(kMessageColour);
    message->setPosition(visible.width / 2, kMessageY);
    // Added to the screen and not to the scroll view, so it shows at the same height however far
    // the content is scrolled.
    addChild(message);
    // RemoveSelf runs after the delay, so no timer or pointer to the label has to be kept.
    message->runAction(engine::Sequence::create(
        {engine::Delay::create(kMessageSeconds), engine::RemoveSelf::create()}));
}

bool HelpViewScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (title_bar::touchCloses(*this, *touch)) {
        closeSelfView();
    }
    return true;
}

void HelpViewScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) {
        closeSelfView();
    }
}

}  // namespace klondike
