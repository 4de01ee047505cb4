#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace klondike::title_bar {

// The options and help screens share a title bar along the top whose right half is the close
// control.

// Picture centre below the top edge of the screen (design units).
inline constexpr float kBelowTop = 20.f;
// A touch on the bar closes the screen from this x on (design units).
inline constexpr float kCloseFromX = 160.f;

// The touch-began test of a screen with the bar as its child barTag: writes the debug lines and
// tells whether the touch is on the close control.
bool touchCloses(const engine::Node* layer, int barTag, const engine::Touch* touch);

}  // namespace klondike::title_bar
