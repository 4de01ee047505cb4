#include "desktop/app_choice.h"

#include "desktop/showcase_app.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"

namespace klondike::desktop {

std::unique_ptr<engine::Application> createApplication(bool showcase) {
    if (showcase) {
        return std::make_unique<ShowcaseApp>();
    }
    return klondike::createGameApp();
}

}  // namespace klondike::desktop
