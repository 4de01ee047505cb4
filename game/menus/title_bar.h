#pragma once

#include <functional>

#include "engine/color_layer.h"
#include "engine/event.h"
#include "engine/scene.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

// What the options and help screens share: the title bar whose right half closes the screen,
// the font of their texts, and how a screen is set up.
namespace klondike::title_bar {

// Tag of the title bar picture among the screen layer's children.
inline constexpr int kTag = 1;
// The bar sits at (w / 2, h - kDropFromTop), design units.
inline constexpr float kDropFromTop = 20.f;
// A touch on the bar at this x or further right closes the screen (design units).
inline constexpr float kCloseMinX = 160.f;
// The system font of every text on the two screens.
inline constexpr char kFont[] = "HiraKakuProN-W6";

// Handles a touch that began on a screen layer: writes the debug-log lines and tells whether the
// touch lies on the close control (the bar's right half).
bool touchCloses(const engine::Node& layer, const engine::Touch& touch);

// Makes layer a white screen with two listeners it owns: a touch listener that does not swallow
// (the screen's own controls still get their touches) calling onTouchBegan, and a key listener
// calling onKeyReleased. False when the layer cannot be set up.
bool initScreen(engine::ColorLayer& layer,
                std::function<bool(engine::Touch*, engine::Event*)> onTouchBegan,
                std::function<void(engine::KeyCode, engine::Event*)> onKeyReleased);

// The same, with the screen's own onTouchBegan and onKeyReleased.
template <class Screen>
bool initScreen(Screen& screen) {
    return initScreen(
        screen,
        [&screen](engine::Touch* touch, engine::Event* event) {
            return screen.onTouchBegan(touch, event);
        },
        [&screen](engine::KeyCode key, engine::Event* event) { screen.onKeyReleased(key, event); });
}

// A scene holding one new Screen layer, for the game manager to push; nullptr when either fails.
template <class Screen>
engine::Scene* createScene() {
    engine::Scene* scene = engine::Scene::create();
    Screen* layer = Screen::create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

}  // namespace klondike::title_bar
