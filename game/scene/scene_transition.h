#pragma once

#include <cstdint>
#include <optional>

#include "game/scene/scene_state.h"

namespace klondike {

// A change of the game scene's state with the companions that change with it: whether the scene
// takes touches, whether the bar's buttons work, whether the play menu is open (unset: as they
// were). MainScene::enterState writes them together, so that no step sets the one and forgets
// the others.
struct SceneTransition {
    int8_t state = scene_state::kNoGame;
    std::optional<bool> touchActive;     // isTouchActive
    std::optional<bool> buttonsEnabled;  // isButtonEnabled
    std::optional<bool> playMenuOpen;    // isPlayMenuOpen
};

// The transitions of the game's steps.
namespace scene_transition {

inline constexpr std::nullopt_t kKept = std::nullopt;

// The scene's play members are set up: no game, no touches, the bar off.
inline constexpr SceneTransition kSetUp{scene_state::kNoGame, false, false, kKept};
// The first-run question or the review request is shown, and answered by touch.
inline constexpr SceneTransition kSettingDialog{scene_state::kSettingDialog, true, kKept, kKept};
inline constexpr SceneTransition kReviewDialog{scene_state::kReviewDialog, true, kKept, kKept};
// The first deal begins (a second tap on the hiding dialog deals nothing).
inline constexpr SceneTransition kFirstDeal{scene_state::kNoGame, kKept, kKept, kKept};
// Play begins: touches and the bar work, no menu is open.
inline constexpr SceneTransition kPlay{scene_state::kInPlay, true, true, false};
// The table is cleared for a new deal or a retry: the bar is off until play begins.
inline constexpr SceneTransition kRedeal{scene_state::kNoGame, kKept, false, kKept};
// The game is won: touches wait until the result has been shown a moment.
inline constexpr SceneTransition kWon{scene_state::kWon, false, kKept, kKept};
// The play menu is shown (the bar press has switched the bar off and marked the menu open).
inline constexpr SceneTransition kPlayMenu{scene_state::kPlayMenu, kKept, kKept, kKept};
// New Game or Retry is chosen: the menu closes, the state stays until the deal.
inline constexpr SceneTransition kPlayMenuChosen{scene_state::kPlayMenu, kKept, kKept, false};
// Cancel or the back key closes the menu: play goes on.
inline constexpr SceneTransition kPlayMenuClosed{scene_state::kInPlay, true, kKept, false};
// The options screen is closed: play goes on with the bar working.
inline constexpr SceneTransition kOptionsClosed{scene_state::kInPlay, kKept, true, kKept};

}  // namespace scene_transition

}  // namespace klondike
