// Every picture the game loads by name is in the pack, decodes, and has the size its use needs
// (pictures are drawn at content scale 2: P pixels are P / 2 design units).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/control_pictures.h"
#include "tests/assets/pack_reader.h"

namespace assets_test {
namespace {

struct SizeCase {
    const char* file;
    int minWidth, maxWidth;    // pixels
    int minHeight, maxHeight;  // pixels
    const char* why;
};

SizeCase exact(const char* file, int w, int h, const char* why) {
    return SizeCase{file, w, w, h, h, why};
}

const std::vector<SizeCase>& sizeCases() {
    static const std::vector<SizeCase> cases = {
        exact("bg/back_ground1.jpg", 640, 1136, "320 x 568 design"),
        exact("bg/back_ground2.jpg", 640, 960, "320 x 480 design"),
        exact("bg/f01.png", 200, 300, "foundation outline, card size at scale 0.5"),
        exact("bg/f02.png", 200, 300, "column outline, card size at scale 0.5"),
        exact("bg/f03.png", 200, 300, "stock outline, card size at scale 0.5"),
        exact("frm/fc_bar.png", 640, 100, "screen-wide bar centred at y 25 on the bottom edge"),
        // Bar buttons stand w / 5 = 64 units apart on the 50-unit bar.
        {"bt/help.png", 2, 128, 2, 100, "bar button"},
        {"bt/hint.png", 2, 128, 2, 100, "bar button"},
        {"bt/game.png", 2, 128, 2, 100, "bar button"},
        {"bt/redo.png", 2, 128, 2, 100, "bar button"},
        {"bt/setting.png", 2, 128, 2, 100, "bar button"},
        // Play-menu buttons at scale 0.8, 50 units apart, on a 320-unit screen.
        {"bt/new.png", 2, 800, 2, 125, "play-menu button"},
        {"bt/new_jp.png", 2, 800, 2, 125, "play-menu button"},
        {"bt/retry.png", 2, 800, 2, 125, "play-menu button"},
        {"bt/retry_jp.png", 2, 800, 2, 125, "play-menu button"},
        {"bt/cancel.png", 2, 800, 2, 125, "play-menu button"},
        {"bt/cancel_jp.png", 2, 800, 2, 125, "play-menu button"},
        // Rests at y 66 at scale 0.8: at most 40 units tall to stay above the 50-unit bar.
        {"bt/auto_place.png", 2, 800, 2, 80, "auto-place button"},
        {"bt/auto_place_jp.png", 2, 800, 2, 80, "auto-place button"},
        // At y 50 of the help content at scale 0.8: at most 125 units tall.
        {"bt/record_reset.png", 2, 800, 2, 250, "reset button"},
        {"bt/record_reset_jp.png", 2, 800, 2, 250, "reset button"},
        // Scale 0.4, rows 56 units apart on the short design.
        {"bt/check_box.png", 2, 280, 2, 280, "check box"},
        {"bt/box_checked.png", 2, 280, 2, 280, "check box"},
        {"bt/check.png", 2, 280, 2, 280, "check mark"},
        // Centred dialogs that fit the 320 x 480 design.
        {"frm/setting_dialog.png", 2, 640, 2, 960, "dialog"},
        {"frm/setting_dialog_en.png", 2, 640, 2, 960, "dialog"},
        {"frm/review_dialog.png", 2, 640, 2, 960, "dialog"},
        {"frm/review_dialog_en.png", 2, 640, 2, 960, "dialog"},
        // Pictures the banner cuts rectangles from: the rectangles must lie inside.
        {"str/victory.png", 512, 4096, 416, 4096, "holds (0, 176, 256, 32)"},
        {"str/winner.png", 512, 4096, 384, 4096, "holds (0, 128, 256, 64)"},
        exact("str/clear_text.png", 420, 384, "six 210 x 32 captions stacked"),
        // Title bars at (w / 2, h - 20), over a scrolling view h - 40 high.
        exact("howto/option_bar.png", 640, 80, "title bar"),
        exact("howto/option_bar_en.png", 640, 80, "title bar"),
        exact("howto/help_bar.png", 640, 80, "title bar"),
        exact("howto/help_bar_en.png", 640, 80, "title bar"),
        // As wide as the scrolling view, taller than a screen.
        {"howto/help_view.png", 640, 640, 1136, 8192, "help page"},
        {"howto/help_view_en.png", 640, 640, 1136, 8192, "help page"},
    };
    return cases;
}

TEST(PackFiles, EveryPictureDecodesWithItsSize) {
    for (const SizeCase& c : sizeCases()) {
        SCOPED_TRACE(std::string(c.file) + " (" + c.why + ")");
        std::string error;
        const std::optional<Picture> picture = loadPicture(c.file, &error);
        ASSERT_TRUE(picture.has_value()) << error;
        EXPECT_GE(picture->width, c.minWidth);
        EXPECT_LE(picture->width, c.maxWidth);
        EXPECT_GE(picture->height, c.minHeight);
        EXPECT_LE(picture->height, c.maxHeight);
        // Whole design units: the engine divides by the content scale.
        EXPECT_EQ(picture->width % 2, 0);
        EXPECT_EQ(picture->height % 2, 0);
    }
}

// The sizes the game keeps for a control whose picture is missing are those of the pack.
TEST(PackFiles, ControlPicturesHaveTheSizesTheGameExpects) {
    for (const klondike::ControlPicture& expected : klondike::kControlPictures) {
        SCOPED_TRACE(expected.file);
        std::string error;
        const std::optional<Picture> picture = loadPicture(expected.file, &error);
        ASSERT_TRUE(picture.has_value()) << error;
        EXPECT_EQ(picture->width, expected.pixelWidth);
        EXPECT_EQ(picture->height, expected.pixelHeight);
    }
}

TEST(PackFiles, PicturesAreInTheFormatTheirNameSays) {
    const std::vector<std::uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::vector<std::uint8_t> kJpeg = {0xff, 0xd8, 0xff};
    for (const SizeCase& c : sizeCases()) {
        SCOPED_TRACE(c.file);
        const std::string name = c.file;
        const std::vector<std::uint8_t> bytes = readFile(name);
        const std::vector<std::uint8_t>& magic = name.ends_with(".jpg") ? kJpeg : kPng;
        ASSERT_GE(bytes.size(), magic.size());
        EXPECT_TRUE(std::equal(magic.begin(), magic.end(), bytes.begin()));
    }
}

// Language variants replace each other in place, so they must be the same size.
TEST(PackFiles, LanguageVariantsHaveTheSameSize) {
    const std::pair<const char*, const char*> pairs[] = {
        {"bt/new.png", "bt/new_jp.png"},
        {"bt/retry.png", "bt/retry_jp.png"},
        {"bt/cancel.png", "bt/cancel_jp.png"},
        {"bt/auto_place.png", "bt/auto_place_jp.png"},
        {"bt/record_reset.png", "bt/record_reset_jp.png"},
        {"frm/setting_dialog_en.png", "frm/setting_dialog.png"},
        {"frm/review_dialog_en.png", "frm/review_dialog.png"},
        {"howto/option_bar_en.png", "howto/option_bar.png"},
        {"howto/help_bar_en.png", "howto/help_bar.png"},
        // The three check-box pictures are drawn over one another.
        {"bt/check_box.png", "bt/box_checked.png"},
        {"bt/check_box.png", "bt/check.png"},
    };
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        const auto first = loadPicture(a);
        const auto second = loadPicture(b);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->width, second->width);
        EXPECT_EQ(first->height, second->height);
    }
}

TEST(PackFiles, ReadmeListsEveryFile) {
    const std::vector<std::uint8_t> bytes = readFile("README.md");
    const std::string readme(bytes.begin(), bytes.end());
    ASSERT_FALSE(readme.empty());
    std::vector<std::string> names;
    for (const SizeCase& c : sizeCases()) {
        names.push_back(c.file);
    }
    for (const char* other :
         {"SolitaireType-0001-default.plist", "SolitaireType-0001-default.png", "s01.png",
          "d13.png", "z01.png", "particle_3.png", "audio/SE_throw.wav", "audio/SE_flip.wav",
          "ogg/finish_se.ogg", "ogg/bomb.ogg", "ogg/main.ogg", "ogg/title.ogg", "audio/main.aac",
          "audio/title.aac", "audio/finish_se.caf", "audio/bomb.caf"}) {
        names.push_back(other);
    }
    for (const std::string& name : names) {
        EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
    }
}

TEST(PackFiles, BackgroundsAreGreenFelt) {
    for (const char* name : {"bg/back_ground1.jpg", "bg/back_ground2.jpg"}) {
        SCOPED_TRACE(name);
        const auto picture = loadPicture(name);
        ASSERT_TRUE(picture);
        const int green = picture->count(0, 0, picture->width, picture->height, [](Pixel p) {
            return p.g > p.r + 40 && p.g > p.b + 20 && p.a == 255;
        });
        EXPECT_EQ(green, picture->width * picture->height);
    }
}

}  // namespace
}  // namespace assets_test
