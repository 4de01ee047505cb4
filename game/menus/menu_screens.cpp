/*
 * Hands the game manager the functions that build the options and help screens, each filed under
 * its screen kind.
 */
#include "game/menus/menu_screens.h"

#include "game/app/game_manager.h"
#include "game/menus/help_view_scene.h"
#include "game/menus/option_view_scene.h"

namespace klondike {

void registerMenuScreens() {
    GameManager::setScreenFactory(ScreenKind::Options, &OptionViewScene::createScene);
    GameManager::setScreenFactory(ScreenKind::Help, &HelpViewScene::createScene);
}

}  // namespace klondike
