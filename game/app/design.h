#pragma once

// The design the game is laid out in: 320 units wide, 568 high on the tall screens (background
// type 1) and 480 on the short ones (background type 2; Android frames of other shapes keep the
// width and follow their aspect).
namespace klondike::design {

constexpr float kWidth = 320.f;
constexpr float kTallHeight = 568.f;
constexpr float kShortHeight = 480.f;

// The widest frame the game lays out, width / height: a tablet held upright (3:4). A wider
// surface (a phone or tablet held sideways, a desktop browser or window) shows a frame of this
// shape in its middle, with the felt around it.
constexpr float kWidestFrame = 3.f / 4.f;

constexpr int kTallBackground = 1;
constexpr int kShortBackground = 2;

}  // namespace klondike::design
