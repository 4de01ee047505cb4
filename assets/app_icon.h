#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace assetpack {

// The game's icon is drawn in a square of this many units.
inline constexpr double kIconUnits = 128;

// The pixel sizes of the icon's PNGs, as desktops look them up.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Paints the icon (a card back and the ace of hearts fanned on a felt tile) into the square of
// kIconUnits at the origin of cr's user space.
void paintAppIcon(cairo_t* cr);

// Writes the icon below root in the icon theme's layout: hicolor/NxN/apps/NAME.png for each of
// kIconSizes and hicolor/scalable/apps/NAME.svg. False (with a message in errors) when a file
// cannot be written.
bool writeAppIcons(const std::filesystem::path& root, const std::string& name,
                   std::vector<std::string>& errors);

// The pixel sizes of the browser page's icons (its manifest's and its favicon).
inline constexpr int kWebIconSizes[] = {32, 192, 512};

// Writes root/icon-N.png for each of kWebIconSizes. False (with a message in errors) when a file
// cannot be written.
bool writeWebIcons(const std::filesystem::path& root, std::vector<std::string>& errors);

}  // namespace assetpack
