#pragma once

// The design the game is laid out in: 320 units wide, 568 high on the tall screens (background
// type 1) and 480 on the short ones (background type 2; Android frames of other shapes keep the
// width and follow their aspect).
namespace klondike::design {

constexpr float kWidth = 320.f;
constexpr float kTallHeight = 568.f;
constexpr float kShortHeight = 480.f;

constexpr int kTallBackground = 1;
constexpr int kShortBackground = 2;

}  // namespace klondike::design
