/*
 * Picks between the game and the showcase; newGame reaches only the game, inverted into whether a
 * saved game is carried on.
 */
#include "desktop/app_choice.h"

#include "desktop/showcase_app.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"

namespace klondike::desktop {

std::unique_ptr<engine::Application> createApplication(bool showcase, bool newGame) {
    if (showcase) {
        return std::make_unique<ShowcaseApp>();
    }
    std::unique_ptr<GameApp> game = klondike::createGameApp();
    game->setResumesSavedGame(!newGame);
    return game;
}

}  // namespace klondike::desktop
