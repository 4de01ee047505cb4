/*
 * Keeps a text label's content size in step with its text and font size, and queues the text for
 * drawing. Initialising or changing either one measures again, through the context's font backend
 * or the built-in estimate. Drawing measures nothing: it transforms the stored size into corners
 * for the draw list.
 */
#include "engine/label.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/draw_list.h"

namespace engine {

namespace {

// The estimate's measures, in font sizes.
constexpr float kCharWidth = 0.6f;
constexpr float kLineHeight = 1.2f;

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new Label();
    // Autorelease comes only after success, so the failure path still owns the label and can
    // delete it.
    if (label->initWithText(text, fontName, fontSize)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Label::init() {
    return initWithText(std::string(), std::string(), fontSize_);
}

bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Node::init()) {
        return false;
    }
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    measure();
    return true;
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        measure();
    }
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    measure();
}

Size Label::estimateSize(const std::string& utf8, float fontSize) {
    // Lines start at 1, so empty text still gets one line's height. "ab\ncde" at size 10 has a
    // longest line of 3 and 2 lines, giving about 18 x 24.
    size_t longest = 0, current = 0, lines = 1;
    for (unsigned char c : utf8) {
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            ++current;  // counts code points, not bytes
        }
    }
    // The last line has no newline to close it, so it is compared here.
    longest = std::max(longest, current);
    return Size(kCharWidth * fontSize * static_cast<float>(longest),
                kLineHeight * fontSize * static_cast<float>(lines));
}

void Label::measure() {
    // The backend is looked up at each measurement, so installing another one does not resize a
    // label until its text or font size is set anew.
    Context* context = Context::currentOrNull();
    FontBackend* fonts = context ? context->fonts() : nullptr;
    setContentSize(fonts ? fonts->measure(text_, fontName_, fontSize_)
                         : estimateSize(text_, fontSize_));
}

void Label::draw(DrawList& list, const DrawState& state) {
    if (text_.empty() || state.opacity == 0) {
        return;
    }
    Vec2 corners[4];
    DrawList::corners(state.transform, Rect(Vec2::ZERO, getContentSize()), corners);
    list.addText(this, text_, fontName_, fontSize_, corners, Color4(state.color, state.opacity));
}

}  // namespace engine
