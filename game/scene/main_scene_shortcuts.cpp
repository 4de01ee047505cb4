// Keyboard shortcuts: each taps the buttons it stands for, so that a key does what the finger
// does on the same screen, no more (a disabled or covered button does nothing either way).
#include "engine/context.h"
#include "engine/events.h"
#include "engine/menu.h"
#include "engine/view.h"
#include "game/scene/main_scene.h"

namespace klondike {

namespace {

constexpr int kNoItem = -1;

// A shortcut's taps: the bar's button, then (with the play menu open) the play menu's.
struct ShortcutTaps {
    engine::KeyCode key;
    int barItem;
    int playMenuItem;
};

constexpr ShortcutTaps kShortcutTaps[] = {
    {engine::KeyCode::Undo, MainScene::kTagUndoButton, kNoItem},
    {engine::KeyCode::Hint, MainScene::kTagHintButton, kNoItem},
    {engine::KeyCode::Help, MainScene::kTagHelpButton, kNoItem},
    {engine::KeyCode::Options, MainScene::kTagOptionButton, kNoItem},
    {engine::KeyCode::NewGame, MainScene::kTagPlayMenuButton, MainScene::kTagNewGameButton},
    {engine::KeyCode::Retry, MainScene::kTagPlayMenuButton, MainScene::kTagRetryButton},
};

// Touches the middle of the item of the scene's enabled menu with menuTag, as a host sends a
// finger's tap: down and up at one point.
void tapItem(engine::Node& scene, int menuTag, int itemTag) {
    engine::Node* item = nullptr;
    for (const auto& child : scene.getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child.get());
        if (menu != nullptr && menu->getTag() == menuTag && menu->isEnabled()) {
            item = menu->getChildByTag(itemTag);
        }
    }
    if (item == nullptr) {
        return;
    }
    const engine::Size size = item->getContentSize();
    const engine::Vec2 middle = item->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    const engine::Vec2 pixel = engine::ctx().view()->designToPixel(middle);
    engine::Events& events = engine::ctx().events();
    events.touchBegan(pixel);
    events.touchEnded(pixel);
}

}  // namespace

void MainScene::onKeyPressed(engine::KeyCode key, engine::Event* event) {
    if (engine::ctx().events().isTouchActive()) {
        return;  // a finger (the mouse) is down: the key waits for no one
    }
    for (const ShortcutTaps& taps : kShortcutTaps) {
        if (taps.key != key) {
            continue;
        }
        event->stopPropagation();
        if (!isPlayMenuOpen) {
            tapItem(*this, kTagActionMenu, taps.barItem);
        }
        if (taps.playMenuItem != kNoItem && isPlayMenuOpen) {
            tapItem(*this, kTagPlayMenu, taps.playMenuItem);
        }
        return;
    }
}

}  // namespace klondike
