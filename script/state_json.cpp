#include "script/state_json.h"

#include <charconv>
#include <cmath>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/recording_audio.h"
#include "engine/scene.h"
#include "script/game_state_json.h"
#include "script/utf8_text.h"

namespace klondike::script {

namespace {

// Positions and sizes are printed to 1/10000 of a unit, so that float noise stays out.
double tidy(float value) {
    double rounded = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

// A store value as JSON: an integer, a boolean, or the text when it is neither.
nlohmann::ordered_json storeValue(const std::string& text) {
    if (text == "true" || text == "false") {
        return text == "true";
    }
    long long number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size()) {
        return number;
    }
    return validUtf8(text);
}

// Lines of text as a JSON array, each made valid UTF-8.
nlohmann::ordered_json textLines(const std::vector<std::string>& lines) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const std::string& line : lines) {
        out.push_back(validUtf8(line));
    }
    return out;
}

}  // namespace

nlohmann::ordered_json nodeJson(const engine::Node& node) {
    nlohmann::ordered_json out;
    out["kind"] = node.kindName();
    out["tag"] = node.getTag();
    out["z"] = node.getLocalZOrder();
    out["x"] = tidy(node.getPositionX());
    out["y"] = tidy(node.getPositionY());
    out["anchor"] = {tidy(node.getAnchorPoint().x), tidy(node.getAnchorPoint().y)};
    out["size"] = {tidy(node.getContentSize().width), tidy(node.getContentSize().height)};
    out["scale"] = {tidy(node.getScaleX()), tidy(node.getScaleY())};
    out["rotation"] = tidy(node.getRotation());
    out["opacity"] = node.getOpacity();
    const engine::Color3& color = node.getColor();
    out["color"] = {color.r, color.g, color.b};
    out["visible"] = node.isVisible();
    std::string picture = node.pictureName();
    if (!picture.empty()) {
        out["picture"] = validUtf8(picture);
    }
    std::string text = node.labelText();
    if (!text.empty()) {
        out["text"] = validUtf8(text);
    }
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const auto& child : node.getChildren()) {
        children.push_back(nodeJson(*child));
    }
    out["children"] = std::move(children);
    return out;
}

nlohmann::ordered_json treeJson(engine::Context& context) {
    nlohmann::ordered_json out;
    engine::Scene* scene = context.stage().getRunningScene();
    out["scene"] = scene != nullptr ? nodeJson(*scene) : nlohmann::ordered_json();
    return out;
}

nlohmann::ordered_json dumpJson(engine::Context& context) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    addGameState(out, context.stage().getRunningScene());

    // Built as a list and handed over whole: the keys are unique and in order already, and the
    // ordered object's insertion by key searches every member (10,000 keys took half a second).
    const std::vector<std::pair<std::string, std::string>> entries = context.store().entries();
    std::vector<std::pair<const std::string, nlohmann::ordered_json>> members;
    members.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        members.emplace_back(validUtf8(key), storeValue(value));
    }
    out["store"] = nlohmann::ordered_json::object_t(members.begin(), members.end());
    out["host"] = textLines(context.hostCalls().take());

    nlohmann::ordered_json audio;
    audio["music"] = nullptr;
    audio["effects"] = nlohmann::ordered_json::array();
    if (auto* recording = dynamic_cast<engine::RecordingAudio*>(&context.audio())) {
        if (!recording->music().empty()) {
            audio["music"] = validUtf8(recording->music());
        }
        audio["effects"] = textLines(recording->takeEffects());
    }
    out["audio"] = std::move(audio);
    out["log"] = textLines(context.log().take());
    return out;
}

}  // namespace klondike::script
