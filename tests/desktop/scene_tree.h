#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/desktop/scripted_session.h"

// Look-ups in the node tree that `tree` prints: {"kind", "tag", "x", "y", "size", "scale",
// "opacity", "visible", "picture", "text", "children", ...}.
namespace klondike::desktop::scripted {

using NodeTest = std::function<bool(const Json& node)>;

// The first node, depth first in drawing order, that passes `test`; nullptr when none does.
const Json* findNode(const Json& root, const NodeTest& test);
// Every node that passes `test`, depth first in drawing order.
std::vector<const Json*> findNodes(const Json& root, const NodeTest& test);
// The node's picture (file or frame name), "" when it has none.
std::string pictureOf(const Json& node);
// The direct child with this tag, nullptr when none.
const Json* childWithTag(const Json& node, int tag);

// The game scene's layer: the scene's only child.
const Json& gameLayer(const Json& scene);
// The card table: the game layer's child that holds the pile pictures (tag 14 the stock's).
const Json* tableNode(const Json& scene);
// The message layer (banner and dialogs) and the parameter panel (time, score, moves, records):
// the game layer's two layers at z-order 1, added in that order.
const Json* messageNode(const Json& scene);
const Json* panelNode(const Json& scene);

}  // namespace klondike::desktop::scripted
