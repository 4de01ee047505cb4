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

constexpr engine::Color4 kWhite{255, 255, 255, 255};
constexpr char kBarPictureJa[] = "howto/option_bar.png";
constexpr char kBarPictureEn[] = "howto/option_bar_en.png";

}  // namespace

engine::Scene* OptionViewScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    OptionViewScene* layer = OptionViewScene::create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

bool OptionViewScene::init() {
    if (!ColorLayer::initWithColor(kWhite)) {
        return false;
    }

    // The touch listener does not swallow, so that the check boxes still get their touches.
    auto* touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::ctx().events().addListener(touchListener, this);
    auto* keyListener = engine::KeyListener::create();
    keyListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::ctx().events().addListener(keyListener, this);

    isJapanese = GameManager::getInstance()->getIsJapanese();

    const engine::Size visible = engine::ctx().visibleSize();
    engine::Sprite* bar = engine::Sprite::create(isJapanese ? kBarPictureJa : kBarPictureEn);
    bar->setPosition(visible.width / 2, visible.height - title_bar::kDropFromTop);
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
