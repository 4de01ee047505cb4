// Pictures the game cuts rectangles from, or hit-tests by halves, have their parts where the
// game looks for them. Rectangles are in design units from the top left; 1 unit = 2 pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/assets/pack_reader.h"

namespace assets_test {
namespace {

constexpr int kScale = 2;

bool isInk(Pixel p) {
    return p.a > 0;
}

struct Cut {
    const char* file;
    int x, y, w, h;  // units
};

// Each rectangle the victory banner and the records table cut holds a picture.
TEST(PackLayout, EveryCutRectangleHoldsAPicture) {
    const Cut cuts[] = {
        {"str/victory.png", 0, 0, 256, 96},      {"str/victory.png", 0, 176, 256, 32},
        {"str/winner.png", 0, 128, 256, 64},     {"str/clear_text.png", 0, 0, 210, 32},
        {"str/clear_text.png", 0, 32, 210, 32},  {"str/clear_text.png", 0, 64, 210, 32},
        {"str/clear_text.png", 0, 96, 210, 32},  {"str/clear_text.png", 0, 128, 210, 32},
        {"str/clear_text.png", 0, 160, 210, 32},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(std::string(cut.file) + " y " + std::to_string(cut.y));
        const auto picture = loadPicture(cut.file);
        ASSERT_TRUE(picture);
        const int ink =
            picture->count(cut.x * kScale, cut.y * kScale, cut.w * kScale, cut.h * kScale, isInk);
        // A caption or banner word, not a stray pixel.
        EXPECT_GT(ink, cut.w * cut.h / 10);
    }
}

// Cut at y = 32 x (2 row + marked): a caption must not run into the next one, and each marked
// caption differs from its plain one.
TEST(PackLayout, CaptionsStayInsideTheirBands) {
    const auto picture = loadPicture("str/clear_text.png");
    ASSERT_TRUE(picture);
    const int band = 32 * kScale;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("caption " + std::to_string(i));
        const int top = i * band;
        EXPECT_EQ(picture->count(0, top, picture->width, 1, isInk), 0);
        EXPECT_EQ(picture->count(0, top + band - 1, picture->width, 1, isInk), 0);
    }
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        int differing = 0;
        for (int y = 0; y < band; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                const Pixel plain = picture->at(x, 2 * row * band + y);
                const Pixel marked = picture->at(x, (2 * row + 1) * band + y);
                differing += (plain.r != marked.r || plain.a != marked.a) ? 1 : 0;
            }
        }
        EXPECT_GT(differing, 500);
    }
}

int distance(Pixel p, Pixel q) {
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
}

// The dialogs sit centred on the screen and the game splits touches by the screen's halves:
// the question above the middle, buttons below it, one on each side of the middle line.
TEST(PackLayout, DialogButtonsFillTheLowerHalfOnEachSide) {
    for (const char* name : {"frm/setting_dialog.png", "frm/setting_dialog_en.png",
                             "frm/review_dialog.png", "frm/review_dialog_en.png"}) {
        SCOPED_TRACE(name);
        const auto picture = loadPicture(name);
        ASSERT_TRUE(picture);
        const int w = picture->width;
        const int h = picture->height;
        // Below the labels, on the buttons' faces.
        const int buttonRow = h * 82 / 100;
        const Pixel left = picture->at(w / 4, buttonRow);
        const Pixel right = picture->at(w * 3 / 4, buttonRow);
        const Pixel gap = picture->at(w / 2, buttonRow);
        const Pixel middle = picture->at(w / 2, h / 2);
        EXPECT_EQ(gap.a, 255) << "the panel shows between the buttons";
        EXPECT_GT(distance(left, gap), 100) << "confirm button left of the middle";
        EXPECT_GT(distance(right, gap), 100) << "second button right of the middle";
        EXPECT_GT(distance(left, right), 60) << "the two buttons look different";
        EXPECT_LT(distance(middle, gap), 40) << "no button crosses the middle line";
    }
}

// The help screen puts its reset button at y 50 of the scrolled content, at scale 0.8: the
// bottom of the help picture must be plain there.
TEST(PackLayout, HelpPageLeavesRoomForTheResetButton) {
    for (const char* name : {"howto/help_view.png", "howto/help_view_en.png"}) {
        SCOPED_TRACE(name);
        const auto picture = loadPicture(name);
        ASSERT_TRUE(picture);
        const int top = picture->height - 80 * kScale;
        const int bottom = picture->height - 20 * kScale;
        const Pixel plain = picture->at(60 * kScale, top);
        const int different = picture->count(60 * kScale, top, 200 * kScale, bottom - top,
                                             [plain](Pixel p) { return distance(p, plain) > 0; });
        EXPECT_EQ(different, 0);
        // Above that room the page explains the game.
        const int text = picture->count(0, 0, picture->width, top,
                                        [plain](Pixel p) { return distance(p, plain) > 200; });
        EXPECT_GT(text, picture->width * picture->height / 50);
    }
}

// The title bar closes its screen on a touch at x >= 160 units: the close control is drawn
// on that half.
TEST(PackLayout, TitleBarsCarryTheirCloseControlOnTheRightHalf) {
    for (const char* name : {"howto/option_bar.png", "howto/option_bar_en.png",
                             "howto/help_bar.png", "howto/help_bar_en.png"}) {
        SCOPED_TRACE(name);
        const auto picture = loadPicture(name);
        ASSERT_TRUE(picture);
        const int half = picture->width / 2;
        const auto light = [](Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; };
        // White strokes of the close control's cross and rim.
        const int right = picture->count(half, 0, half, picture->height, light);
        EXPECT_GT(right, 300);
        EXPECT_EQ(picture->at(0, picture->height / 2).a, 255) << "the bar is opaque";
    }
}

// Pile outlines are light marks on a transparent ground, so the felt shows through.
TEST(PackLayout, PileOutlinesLetTheFeltShowThrough) {
    for (const char* name : {"bg/f01.png", "bg/f02.png", "bg/f03.png"}) {
        SCOPED_TRACE(name);
        const auto picture = loadPicture(name);
        ASSERT_TRUE(picture);
        EXPECT_LT(picture->at(picture->width / 4, picture->height / 4).a, 128);
        // Like the cards, at most the middle 90 units: the piles stand 45 apart at scale 0.5.
        const auto opaque = [](Pixel p) { return p.a > 0; };
        EXPECT_EQ(picture->count(0, 0, 10, picture->height, opaque), 0);
        EXPECT_EQ(picture->count(picture->width - 10, 0, 10, picture->height, opaque), 0);
        EXPECT_GT(picture->count(0, 0, picture->width, picture->height,
                                 [](Pixel p) { return p.a > 128; }),
                  1000);
    }
}

}  // namespace
}  // namespace assets_test
