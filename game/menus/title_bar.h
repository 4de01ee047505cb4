#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

// What the options and help screens share: the title bar whose right half closes the screen,
// and the font of their texts.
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

}  // namespace klondike::title_bar
