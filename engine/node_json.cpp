/*
 * Turns a node and everything below it into one JSON string by appending text piece by piece to a
 * single output string. NodeJson::describe starts with an empty string and passes it to
 * describeInto, which writes the node's fields in a fixed order and then calls itself for each
 * child. Numbers and strings go through the append helpers, which keep the output valid JSON,
 * while key names and punctuation are written literally.
 */
#include "engine/node_json.h"

#include <cmath>
#include <cstdio>

#include "engine/node.h"

namespace engine {

namespace {

void appendNumber(std::string& out, double value) {
    // JSON has no notation for NaN or infinity, so both become 0 instead of breaking the document.
    if (!std::isfinite(value)) {
        out += "0";
        return;
    }
    char buffer[32];
    // Six significant digits are kept, so 1234567 comes out as 1.23457e+06, which is still a valid
    // JSON number.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    out += buffer;
}

void appendString(std::string& out, const std::string& text) {
    out += '"';
    // The unsigned type matters: with a signed char, UTF-8 bytes from 0x80 up would be negative
    // and fall into the control character branch below.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void appendPair(std::string& out, double a, double b) {
    out += '[';
    appendNumber(out, a);
    out += ',';
    appendNumber(out, b);
    out += ']';
}

void describeInto(std::string& out, const Node& node) {
    out += "{\"kind\":";
    appendString(out, node.kindName());
    out += ",\"tag\":";
    appendNumber(out, node.getTag());
    out += ",\"z\":";
    appendNumber(out, node.getLocalZOrder());
    out += ",\"x\":";
    appendNumber(out, node.getPositionX());
    out += ",\"y\":";
    appendNumber(out, node.getPositionY());
    out += ",\"anchor\":";
    appendPair(out, node.getAnchorPoint().x, node.getAnchorPoint().y);
    out += ",\"size\":";
    appendPair(out, node.getContentSize().width, node.getContentSize().height);
    out += ",\"scale\":";
    appendPair(out, node.getScaleX(), node.getScaleY());
    out += ",\"rotation\":";
    appendNumber(out, node.getRotation());
    out += ",\"opacity\":";
    appendNumber(out, node.getOpacity());
    const Color3 c = node.getColor();
    out += ",\"color\":[";
    appendNumber(out, c.r);
    out += ',';
    appendNumber(out, c.g);
    out += ',';
    appendNumber(out, c.b);
    out += "],\"visible\":";
    out += node.isVisible() ? "true" : "false";
    const std::string picture = node.pictureName();
    if (!picture.empty()) {
        out += ",\"picture\":";
        appendString(out, picture);
    }
    const std::string text = node.labelText();
    // A label has its "text" key even when the text is empty; other kinds have it only when there
    // is text.
    if (!text.empty() || std::string(node.kindName()) == "label") {
        out += ",\"text\":";
        appendString(out, text);
    }
    out += ",\"children\":[";
    bool first = true;
    for (const RefPtr<Node>& child : node.getChildren()) {
        if (!first) {
            out += ',';
        }
        first = false;
        describeInto(out, *child);
    }
    out += "]}";
}

}  // namespace

std::string NodeJson::describe(const Node& node) {
    std::string out;
    describeInto(out, node);
    return out;
}

}  // namespace engine
