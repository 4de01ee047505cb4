// The game scene built again for a new frame (a rotation, a resized window or page): the way a
// phone application lives through a change of its screen's shape. The game in progress is kept
// and resumed by the new scene as at a start; a dialog or screen that was open opens again.
#include "engine/sprite.h"
#include "game/overlays/game_object.h"
#include "game/scene/felt.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/scene/scene_transition.h"

namespace klondike {

void MainScene::placeBackground() {
    if (auto* picture = dynamic_cast<engine::Sprite*>(getChildByTag(kTagBackground))) {
        felt::cover(picture, true);
    }
}

void MainScene::continueFrom(const Continuation& before) {
    continuation = before;
}

void MainScene::enterContinued() {
    const Continuation before = *continuation;
    continuation.reset();
    switch (before.state) {
        case scene_state::kSettingDialog:
            enterState(scene_transition::kSettingDialog);
            gameObject->popUpSettingDialog(true);
            break;
        case scene_state::kReviewDialog:
            enterState(scene_transition::kReviewDialog);
            gameObject->popUpReviewDialog(true);
            break;
        default:
            // The game kept by the scene before, resumed; a new deal where none was in play.
            dealFirstGame();
            break;
    }
    if (before.screen) {
        if (*before.screen == ScreenKind::Options) {
            isOptionOpened = true;
        }
        GameManager::getInstance()->reopenScreen(*before.screen);
    }
}

}  // namespace klondike
