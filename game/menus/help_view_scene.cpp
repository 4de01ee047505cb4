#include "game/menus/help_view_scene.h"

#include "engine/action.h"
#include "engine/context.h"
#include "engine/image_view.h"
#include "engine/key_listener.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/touch_listener.h"
#include "game/app/game_manager.h"
#include "game/menus/title_bar.h"

namespace klondike {

namespace {

const engine::Color4 kWhite{255, 255, 255, 255};
constexpr const char* kHelpPicture = "howto/help_view.png";
constexpr const char* kHelpPictureEnglish = "howto/help_view_en.png";
constexpr const char* kBarPicture = "howto/help_bar.png";
constexpr const char* kBarPictureEnglish = "howto/help_bar_en.png";
constexpr const char* kResetPicture = "bt/record_reset_jp.png";
constexpr const char* kResetPictureEnglish = "bt/record_reset.png";

// The scrolling view fills the screen below the title bar.
constexpr float kTitleBarHeight = 40.f;
constexpr float kResetScale = 0.8f;
constexpr float kResetAboveContentBottom = 50.f;

constexpr const char* kFont = "HiraKakuProN-W6";
constexpr const char* kResetMessage = "記録がリセットされました";
constexpr const char* kResetMessageEnglish = "The records are initialized";
constexpr float kMessageSize = 18.f;
constexpr float kMessageAboveBottom = 20.f;
const engine::Color3 kMessageColor{0, 0, 0};
constexpr float kMessageTime = 3.f;

}  // namespace

engine::Scene* HelpViewScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HelpViewScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

HelpViewScene* HelpViewScene::create() {
    auto* layer = new HelpViewScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HelpViewScene::init() {
    if (!engine::ColorLayer::initWithColor(kWhite)) {
        return false;
    }
    auto* touches = engine::TouchListener::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::ctx().events().addListener(touches, this);
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::ctx().events().addListener(keys, this);

    const bool japanese = GameManager::getInstance()->getIsJapanese();
    const engine::Size size = engine::ctx().visibleSize();

    auto* picture = engine::ImageView::create(japanese ? kHelpPicture : kHelpPictureEnglish);
    const engine::Size pictureSize = picture->getContentSize();
    picture->setPosition(pictureSize.width / 2.f, pictureSize.height / 2.f);

    auto* scroll = engine::ScrollView::create();
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setBounceEnabled(true);
    scroll->setInnerContainerSize(pictureSize);
    scroll->setContentSize(engine::Size(size.width, size.height - kTitleBarHeight));
    scroll->setPosition(engine::Vec2::ZERO);
    scroll->addChild(picture, 0, kTagHelpPicture);
    addChild(scroll, 0, kTagScrollView);

    const char* resetFile = japanese ? kResetPicture : kResetPictureEnglish;
    auto* reset = engine::MenuItemImage::create(resetFile, resetFile,
                                                [this](engine::MenuItem*) { runResetPressed(); });
    reset->setScale(kResetScale);
    reset->setPosition(size.width / 2.f, kResetAboveContentBottom);
    auto* menu = engine::Menu::create({reset});
    menu->setPosition(engine::Vec2::ZERO);
    scroll->addChild(menu);

    auto* bar = engine::Sprite::create(japanese ? kBarPicture : kBarPictureEnglish);
    bar->setPosition(size.width / 2.f, size.height - title_bar::kBelowTop);
    addChild(bar, 0, kTagTitleBar);
    return true;
}

void HelpViewScene::runResetPressed() {
    engine::log("reset_button_pressed");
    GameManager::getInstance()->resetSaveData(true);

    // No question first: the message says what happened, and each press shows its own.
    const bool japanese = GameManager::getInstance()->getIsJapanese();
    const engine::Size size = engine::ctx().visibleSize();
    auto* message =
        engine::Label::create(japanese ? kResetMessage : kResetMessageEnglish, kFont, kMessageSize);
    message->setColor(kMessageColor);
    message->setPosition(size.width / 2.f, kMessageAboveBottom);
    addChild(message);
    message->runAction(engine::Sequence::create(
        {engine::Delay::create(kMessageTime), engine::RemoveSelf::create()}));
}

void HelpViewScene::closeSelfView() {
    GameManager::getInstance()->closeHelpView();
}

bool HelpViewScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (title_bar::touchCloses(this, kTagTitleBar, touch)) {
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
