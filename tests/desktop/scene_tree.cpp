/*
 * Searches the printed node tree of the running game and hands back pointers into it, so a result
 * is valid only while the caller's Json lives unchanged. One recursive walk serves both the single
 * and the full search, and the named look-ups start from the game layer. The table is recognised
 * by its stock picture, whereas the message layer and the panel are told apart only by their order
 * among the layers at z-order 1.
 */
#include "tests/desktop/scene_tree.h"

namespace klondike::desktop::scripted {

namespace {

// A node is added before its children, which puts parents first. With `first` set, the test at the
// top makes the calls for the remaining siblings return at once after a hit.
void collect(const Json& node, const NodeTest& test, std::vector<const Json*>& found, bool first) {
    if (first && !found.empty()) {
        return;
    }
    if (test(node)) {
        found.push_back(&node);
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            collect(child, test, found, first);
        }
    }
}

// The game layer's children that are layers at z-order 1, in drawing order.
std::vector<const Json*> overlayLayers(const Json& scene) {
    std::vector<const Json*> layers;
    for (const auto& child : gameLayer(scene)["children"]) {
        if (child["kind"] == "layer" && child["z"] == 1) {
            layers.push_back(&child);
        }
    }
    return layers;
}

}  // namespace

const Json* findNode(const Json& root, const NodeTest& test) {
    std::vector<const Json*> found;
    collect(root, test, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<const Json*> findNodes(const Json& root, const NodeTest& test) {
    std::vector<const Json*> found;
    collect(root, test, found, false);
    return found;
}

std::string pictureOf(const Json& node) {
    return node.value("picture", "");
}

const Json* childWithTag(const Json& node, int tag) {
    for (const auto& child : node["children"]) {
        if (child["tag"] == tag) {
            return &child;
        }
    }
    return nullptr;
}

const Json& gameLayer(const Json& scene) {
    return scene.at("children").at(0);
}

const Json* tableNode(const Json& scene) {
    constexpr int kStockPictureTag = 14;
    for (const auto& child : gameLayer(scene)["children"]) {
        const Json* stock =
            child["kind"] == "layer" ? childWithTag(child, kStockPictureTag) : nullptr;
        if (stock != nullptr && pictureOf(*stock) == "bg/f03.png") {
            return &child;
        }
    }
    return nullptr;
}

const Json* messageNode(const Json& scene) {
    // With one layer or three the position would not tell which is which, so only a count of two
    // gives a result.
    auto layers = overlayLayers(scene);
    return layers.size() == 2 ? layers[0] : nullptr;
}

const Json* panelNode(const Json& scene) {
    auto layers = overlayLayers(scene);
    return layers.size() == 2 ? layers[1] : nullptr;
}

}  // namespace klondike::desktop::scripted
