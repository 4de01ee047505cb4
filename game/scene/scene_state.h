#pragma once

#include <cstdint>

// The states of the game scene. The values are fixed: they are what the scene's state member
// holds and what the scripted-play dump prints.
namespace klondike::scene_state {

// No game in play: the scene is new, or the table is being cleared and dealt.
inline constexpr int8_t kNoGame = 0;
// A game is in play.
inline constexpr int8_t kInPlay = 3;
// The play menu is open.
inline constexpr int8_t kPlayMenu = 4;
// The game is won and the result is shown.
inline constexpr int8_t kWon = 5;
// The first-run settings dialog is shown.
inline constexpr int8_t kSettingDialog = 7;
// The review request is shown.
inline constexpr int8_t kReviewDialog = 11;

}  // namespace klondike::scene_state
