#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace klondike::script {

// One node and its subtree as the script `tree` prints it: kind, tag, z, x, y, anchor, size,
// scale, rotation, opacity, color, visible, picture and text (when there are any), children in
// drawing order.
nlohmann::ordered_json nodeJson(const engine::Node& node);

// {"scene": NODE} for the running scene ({"scene": null} without one).
nlohmann::ordered_json treeJson(engine::Context& context);

// The script `dump`: the game's members (see addGameState), then "store", "host" (host calls
// since the last dump), "audio" ({"music", "effects" since the last dump}) and "log" (lines
// since the last dump).
nlohmann::ordered_json dumpJson(engine::Context& context);

}  // namespace klondike::script
