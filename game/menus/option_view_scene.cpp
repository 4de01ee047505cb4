#include "game/menus/option_view_scene.h"

#include "engine/context.h"
#include "engine/key_listener.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch_listener.h"
#include "game/app/game_manager.h"
#include "game/menus/title_bar.h"

namespace klondike {

namespace {

const engine::Color4 kWhite{255, 255, 255, 255};
constexpr const char* kBarPicture = "howto/option_bar.png";
constexpr const char* kBarPictureEnglish = "howto/option_bar_en.png";

}  // namespace

engine::Scene* OptionViewScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (OptionViewScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

OptionViewScene* OptionViewScene::create() {
    auto* layer = new OptionViewScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool OptionViewScene::init() {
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

    isJapanese = GameManager::getInstance()->getIsJapanese();

    const engine::Size size = engine::ctx().visibleSize();
    auto* bar = engine::Sprite::create(isJapanese ? kBarPicture : kBarPictureEnglish);
    bar->setPosition(size.width / 2.f, size.height - title_bar::kBelowTop);
    addChild(bar, 0, kTagTitleBar);

    setCheckBox();
    return true;
}

void OptionViewScene::closeSelfView() {
    GameManager::getInstance()->closeOptionView();
}

bool OptionViewScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (title_bar::touchCloses(this, kTagTitleBar, touch)) {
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
