/*
 * Draws the time, score and move texts near the top and a records table from the middle down, all
 * as tagged children that later calls find again by tag. An update replaces a label instead of
 * editing it, while both groups leave by fading out and then removing themselves. The language is
 * read when a panel text is drawn, so changing isJapanese leaves labels already on screen as they
 * are.
 */
#include "game/overlays/parameter_layer.h"

#include <cstdio>
#include <string>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace klondike {

namespace {

constexpr const char* kFont = "HiraKakuProN-W6";
constexpr engine::Color3 kWhite{255, 255, 255};

// Panel texts along the top of the screen.
constexpr float kPanelFontSize = 16.f;
constexpr float kPanelTopGap = 66.f;  // below the top edge
constexpr float kFadeOutTime = 0.25f;

// Records table: rows from the middle of the screen downwards.
constexpr float kRecordFirstRowBelowMiddle = 10.f;
constexpr float kRecordRowSpacing = 40.f;
constexpr int kRecordRowsWithoutRatio = 2;
constexpr const char* kCaptionPicture = "str/clear_text.png";
constexpr float kCaptionWidth = 210.f;
constexpr float kCaptionHeight = 32.f;
constexpr float kCaptionRightOfQuarter = 40.f;
constexpr float kCaptionScale = 0.8f;
constexpr float kValueFontSize = 18.f;
constexpr float kValueRightOfThreeQuarters = 10.f;
constexpr float kRecordDelay = 1.f;
constexpr float kRecordFadeInTime = 0.5f;

constexpr int kSecondsPerMinute = 60;

engine::Size visibleSize() {
    return engine::ctx().visibleSize();
}

// fmt must consume exactly one int. snprintf cuts the result at 63 bytes plus the terminating
// zero, so a longer text is shortened and does not overrun the buffer.
std::string format(const char* fmt, int a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, a);
    return buffer;
}

std::string format(const char* fmt, int a, int b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, a, b);
    return buffer;
}

// Fades a child out and removes it from its parent.
void fadeAway(engine::Node* node) {
    // Removal comes second in the sequence, so the node stays a child and can still be found by
    // its tag until the fade has ended.
    node->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kFadeOutTime), engine::RemoveSelf::create()}));
}

// Waits, then fades the node in from fully transparent.
void fadeInLater(engine::Node* node) {
    // Opacity drops to zero at once because the fade-in starts only after the delay; otherwise the
    // node would be visible while waiting.
    node->setOpacity(0);
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(kRecordDelay), engine::FadeIn::create(kRecordFadeInTime)}));
}

}  // namespace

ParameterLayer* ParameterLayer::create() {
    auto* layer = new ParameterLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ParameterLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setContentSize(visibleSize());
    return true;
}

// Adds a label without checking for an earlier one of the same kind, so a direct second call would
// leave two under one tag; updateParam() removes the old one first. The two unnamed parameters
// have no effect.
bool ParameterLayer::renderParam(int kind, int value, int, bool) {
    const engine::Size size = visibleSize();
    std::string text;
    float x = 0.f;
    int tag = kTagMove;
    switch (kind) {
        case kKindTime:
            // 125 seconds split into 2 and 5 and show as 2:05. Minutes are not carried into hours,
            // so 3600 shows as 60:00.
            text = format(isJapanese ? "時間 %d:%02d" : "Time %d:%02d", value / kSecondsPerMinute,
                          value % kSecondsPerMinute);
            x = size.width / 6.f;
            tag = kTagTime;
            break;
        case kKindScore:
            text = format(isJapanese ? "スコア %d" : "Score %d", value);
            x = size.width / 2.f;
            tag = kTagScore;
            break;
        default:
            text = format(isJapanese ? "移動 %d" : "Move %d", value);
            x = size.width * 5.f / 6.f;
            tag = kTagMove;
            break;
    }
    auto* label = engine::Label::create(text, kFont, kPanelFontSize);
    label->setColor(kWhite);
    label->setPosition(x, size.height - kPanelTopGap);
    addChild(label, 0, tag);
    return true;
}

bool ParameterLayer::updateParam(int kind, int value, int extra, bool animate) {
    // The kind is used directly as a child tag, which works because the kKind and kTag constants
    // share the values 1 to 3; they must change together.
    if (getChildByTag(kind) == nullptr) {
        return false;
    }
    removeChildByTag(kind);
    return renderParam(kind, value, extra, animate);
}

void ParameterLayer::eraseParam(bool) {
    for (int tag : {kTagTime, kTagScore, kTagMove}) {
        if (engine::Node* text = getChildByTag(tag)) {
            fadeAway(text);
        }
    }
}

void ParameterLayer::renderRecord(const int* values, const bool* marks, bool hideRatio) {
    const engine::Size size = visibleSize();
    // With the ratio hidden the loop ends after row 1, so values[2] and marks[2] are not read.
    const int rows = hideRatio ? kRecordRowsWithoutRatio : kRecordRows;
    for (int row = 0; row < rows; ++row) {
        // Each row lies 40 below the one before: at a height of 480 the rows are centred at 230,
        // 190 and 150.
        const float y = size.height / 2.f - kRecordRowSpacing * static_cast<float>(row) -
                        kRecordFirstRowBelowMiddle;

        // The picture stacks the captions from its top: each row's plain one, then its marked one.
        const int captionIndex = 2 * row + (marks[row] ? 1 : 0);
        // For a marked row 1 the index is 2 * 1 + 1 = 3, so the cut starts 96 below the picture's
        // top and is 32 high.
        const engine::Rect cut{{0.f, kCaptionHeight * static_cast<float>(captionIndex)},
                               {kCaptionWidth, kCaptionHeight}};
        auto* caption = engine::Sprite::create(kCaptionPicture, cut);
        caption->setPosition(size.width / 4.f + kCaptionRightOfQuarter, y);
        caption->setScale(kCaptionScale);
        fadeInLater(caption);
        addChild(caption, 0, kTagRecordCaption + row);

        std::string text;
        if (row == 0) {
            text = format("%d:%02d", values[0] / kSecondsPerMinute, values[0] % kSecondsPerMinute);
        } else if (row == 1) {
            text = format("%d", values[1]);
        } else {
            text = format("%d%%", values[2]);
        }
        auto* label = engine::Label::create(text, kFont, kValueFontSize);
        label->setColor(kWhite);
        label->setPosition(size.width * 3.f / 4.f + kValueRightOfThreeQuarters, y);
        fadeInLater(label);
        addChild(label, 0, kTagRecordValue + row);
    }
}

bool ParameterLayer::putAwayRecord() {
    // Value tags 4 to 6 and caption tags 7 to 9 adjoin, so one loop covers both sets. More rows
    // would make the two ranges overlap unless the caption tags moved too. A ratio row that was
    // left out has no children and is skipped.
    for (int tag = kTagRecordValue; tag < kTagRecordCaption + kRecordRows; ++tag) {
        if (engine::Node* node = getChildByTag(tag)) {
            fadeAway(node);
        }
    }
    return true;
}

void ParameterLayer::reset(bool removeAll) {
    if (removeAll) {
        removeAllChildren();
    }
}

}  // namespace klondike
