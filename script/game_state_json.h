#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace klondike::script {

// Adds the game's members of the script `dump` for the running scene: "screen" (the scene on
// top: "game", "options" or "help"), "scene" (the game scene's members) and "table" (the piles).
// Adds nothing for a scene that is not the game's.
void addGameState(nlohmann::ordered_json& out, engine::Scene* running);

}  // namespace klondike::script
