#include "desktop/game_state_json.h"

namespace klondike::desktop {

// The game scene's members are added here once the game scene offers them.
void addGameState(nlohmann::ordered_json& /*out*/, engine::Scene* /*running*/) {}

}  // namespace klondike::desktop
