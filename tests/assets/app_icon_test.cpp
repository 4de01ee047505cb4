// The desktop icon drawn by assetpack: a PNG at each size desktops look up, plus the SVG.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "tests/assets/pack_reader.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// Both macros, the icon folder and the application id, must be defined by the build.
const fs::path kThemeRoot = fs::path(KLONDIKE_ICON_DIR) / "hicolor";

// iconFile("48x48", ".png") gives hicolor/48x48/apps/ and the application id with .png, under the
// icon folder.
fs::path iconFile(const std::string& folder, const std::string& extension) {
    return kThemeRoot / folder / "apps" / (std::string(KLONDIKE_APP_ID) + extension);
}

TEST(AppIcon, EverySizeIsASquareTileWithTransparentCorners) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::string error;
        auto icon = loadPicture(iconFile(folder, ".png").string(), &error);
        // Must be fatal, since the checks below dereference the picture; a missing size therefore
        // also ends the loop for the larger ones.
        ASSERT_TRUE(icon.has_value()) << folder << ": " << error;
        EXPECT_EQ(icon->width, size) << folder;
        EXPECT_EQ(icon->height, size) << folder;
        EXPECT_EQ(icon->at(0, 0).a, 0) << folder << ": the tile's corner is rounded off";
        EXPECT_EQ(icon->at(size / 2, size / 2).a, 255) << folder << ": the middle is opaque";
        // The ace of hearts: some clearly red pixels, at every size.
        const int red = icon->count(0, 0, size, size, [](Pixel p) {
            // The low green and blue limits keep out white, and the alpha limit keeps out faint
            // edge pixels.
            return p.a > 200 && p.r > 150 && p.g < 90 && p.b < 90;
        });
        // About half a percent of the area, in integer division: more than 1 pixel at size 16,
        // more than 1310 at size 512.
        EXPECT_GT(red, size * size / 200) << folder;
    }
}

TEST(AppIcon, TheScalableIconIsAnSvgOfTheSameSquare) {
    pugi::xml_document svg;
    const auto file = iconFile("scalable", ".svg");
    ASSERT_TRUE(svg.load_file(file.c_str())) << file;
    const auto root = svg.child("svg");
    ASSERT_TRUE(root) << file;
    EXPECT_STREQ(root.attribute("viewBox").value(), "0 0 128 128");
    EXPECT_STREQ(root.attribute("width").value(), "128px") << "pixels, not points";
    // find_node searches the whole subtree, so paths nested in groups count, and the image check
    // below covers every depth too.
    EXPECT_TRUE(root.find_node([](pugi::xml_node n) { return std::string(n.name()) == "path"; }))
        << "drawn with paths";
    EXPECT_FALSE(root.find_node([](pugi::xml_node n) { return std::string(n.name()) == "image"; }))
        << "no embedded raster picture";
}

}  // namespace
}  // namespace assets_test
