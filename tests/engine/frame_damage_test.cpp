// What a frame changes against the last one: the pixels of the commands that differ, matched in
// order so that a command raised above the others changes its own place only.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/frame_damage.h"
#include "engine/texture.h"

namespace engine {
namespace {

// A 100 x 100 pixel target without a view: design units are pixels, y up.
const PixelRect kAll{0, 0, 100, 100};

}  // namespace

void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "{" << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << "}";
}

namespace {

struct Box {
    float x, y, w, h;
};

// The target pixels a box's command may touch (FrameDamage's 2-pixel margin included).
PixelRect pixelsOf(const Box& b) {
    return {static_cast<int>(b.x) - 2, static_cast<int>(100 - b.y - b.h) - 2,
            static_cast<int>(b.x + b.w) + 2, static_cast<int>(100 - b.y) + 2};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void corners(const Box& b, Vec2 (&out)[4]) {
    out[0] = Vec2(b.x, b.y);
    out[1] = Vec2(b.x + b.w, b.y);
    out[2] = Vec2(b.x + b.w, b.y + b.h);
    out[3] = Vec2(b.x, b.y + b.h);
}

Texture gSheet;

// A table of cards: a felt, then each box as a quad of the sheet, in order.
DrawList table(const std::vector<Box>& cards, Color4 tint = Color4(255, 255, 255, 255)) {
    DrawList list;
    Vec2 c[4];
    corners({0, 0, 100, 100}, c);
    list.addRect(nullptr, c, Color4(0, 90, 30, 255));
    for (const Box& card : cards) {
        corners(card, c);
        list.addQuad(nullptr, &gSheet, Rect(0, 0, 10, 14), false, c, tint);
    }
    return list;
}

const Box kA{10, 10, 10, 14}, kB{30, 10, 10, 14}, kC{50, 10, 10, 14}, kD{70, 10, 10, 14};

TEST(FrameDamage, TheFirstFrameAndOneAfterInvalidateChangeEverything) {
    FrameDamage damage;
    PixelMapping mapping;
    mapping.setTargetHeight(100);
    const DrawList list = table({kA, kB});
    EXPECT_EQ(damage.update(list, mapping, kAll, {}), kAll);
    EXPECT_TRUE(damage.update(list, mapping, kAll, {}).empty()) << "the same frame again";
    damage.invalidate();
    EXPECT_EQ(damage.update(list, mapping, kAll, {}), kAll);
}

struct ChangeCase {
    const char* name;
    DrawList before;
    DrawList after;
    std::vector<const Texture*> refreshed;
    PixelRect expected;
};

class FrameChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FrameChangeTest, ChangesOnlyWhatDiffers) {
    const ChangeCase& c = GetParam();
    FrameDamage damage;
    PixelMapping mapping;
    mapping.setTargetHeight(100);
    damage.update(c.before, mapping, kAll, {});
    EXPECT_EQ(damage.update(c.after, mapping, kAll, c.refreshed), c.expected);
}

DrawList clipped(float clipWidth) {
    DrawList list = table({kA});
    list.pushClip(nullptr, Rect(0, 50, clipWidth, 40));
    Vec2 c[4];
    corners({5, 55, 20, 20}, c);
    list.addRect(nullptr, c, Color4(255, 255, 255, 255));
    list.popClip(nullptr);
    return list;
}

const Box kMovedB{34, 40, 10, 14};

INSTANTIATE_TEST_SUITE_P(
    Lists, FrameChangeTest,
    ::testing::Values(
        ChangeCase{"Nothing", table({kA, kB, kC}), table({kA, kB, kC}), {}, {}},
        ChangeCase{"OneCardMoved",
                   table({kA, kB, kC}),
                   table({kA, kMovedB, kC}),
                   {},
                   unite(pixelsOf(kB), pixelsOf(kMovedB))},
        // Raised to the top: every command after its old place moves up one in the list, but
        // only the raised card's pixels change.
        ChangeCase{"ACardRaisedAboveTheOthers",
                   table({kA, kB, kC, kD}),
                   table({kA, kC, kD, kB}),
                   {},
                   pixelsOf(kB)},
        ChangeCase{"RaisedAndMoved",
                   table({kA, kB, kC, kD}),
                   table({kA, kC, kD, kMovedB}),
                   {},
                   unite(pixelsOf(kB), pixelsOf(kMovedB))},
        ChangeCase{"ACardAdded", table({kA, kC}), table({kA, kB, kC}), {}, pixelsOf(kB)},
        ChangeCase{"ACardRemoved", table({kA, kB, kC}), table({kA, kC}), {}, pixelsOf(kB)},
        ChangeCase{
            "TwoCardsSwapped", table({kA, kB, kC, kD}), table({kA, kC, kB, kD}), {}, pixelsOf(kB)},
        ChangeCase{"EveryCardTinted",
                   table({kA, kD}),
                   table({kA, kD}, Color4(200, 200, 200, 255)),
                   {},
                   unite(pixelsOf(kA), pixelsOf(kD))},
        // A picture that came in since is drawn again wherever it shows, though no command
        // changed.
        ChangeCase{"ItsPictureCameIn",
                   table({kA, kD}),
                   table({kA, kD}),
                   {&gSheet},
                   unite(pixelsOf(kA), pixelsOf(kD))},
        // What a clip holds is drawn again whole when the clip itself changes.
        ChangeCase{"AClipChanged", clipped(40), clipped(60), {}, kAll},
        ChangeCase{"InsideAClip", clipped(40), clipped(40), {}, {}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
