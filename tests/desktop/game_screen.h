#pragma once

// Where the game's controls lie on the default phone (android-720x1280: a visible area of
// 320 x 568.89 design units, origin bottom left).
namespace klondike::desktop::scripted {

constexpr double kWidth = 320;
constexpr double kHeight = 1280.0 * 320 / 720;

// The button bar along the bottom: help, hint, play menu, undo and options at w/10 .. 9w/10.
constexpr double kBarY = 25;
constexpr double kHelpX = kWidth / 10;
constexpr double kHintX = 3 * kWidth / 10;
constexpr double kPlayMenuX = 5 * kWidth / 10;
constexpr double kUndoX = 7 * kWidth / 10;
constexpr double kOptionsX = 9 * kWidth / 10;

// The play menu's buttons, over the table.
constexpr double kMenuX = kWidth / 2;
constexpr double kNewGameY = 175;
constexpr double kRetryY = 125;
constexpr double kCancelY = 75;

// The auto-place button once it has slid up.
constexpr double kAutoPlaceX = kWidth / 2;
constexpr double kAutoPlaceY = 66;

// The title bar of the options and help screens: its right half closes them.
constexpr double kTitleBarY = kHeight - 20;
constexpr double kTitleCloseX = 240;
constexpr double kTitleLeftX = 80;

// Scene states.
constexpr int kStateDealing = 0;
constexpr int kStatePlaying = 3;
constexpr int kStateMenu = 4;
constexpr int kStateWon = 5;
constexpr int kStateLayoutQuestion = 7;
constexpr int kStateReviewRequest = 11;

// The deal and the start delay of 1.6 s are over by then.
constexpr double kDealSeconds = 3.0;

}  // namespace klondike::desktop::scripted
