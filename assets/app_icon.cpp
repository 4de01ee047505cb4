/*
 * Draws the game's icon with Cairo and writes it out as PNG files and one SVG. A single painting
 * routine works in fixed icon units, and each output only supplies a context with its own scale,
 * so the design is the same at every size. Failures don't stop the run: messages collect in the
 * caller's errors list, and a writer reports success when that list has not grown.
 */
#include "assets/app_icon.h"

#include <cairo-svg.h>

#include <numbers>

#include "assets/canvas.h"
#include "assets/card_painter.h"

namespace assetpack {

namespace {

constexpr double kTileInset = 6;
constexpr double kTileRadius = 24;
constexpr Rgba kFeltTop = rgb(38, 136, 72);
constexpr Rgba kFeltBottom = rgb(18, 88, 44);
// The two cards: centre in icon units, turn in degrees, at this fraction of the card art.
constexpr double kCardScale = 0.62;
struct CardPlace {
    double cx, cy, degrees;
};
constexpr CardPlace kBackPlace{50, 66, -13};
constexpr CardPlace kFacePlace{77, 62, 10};

// Cairo applies the last transform first: the card's middle moves to the origin, then the card is
// shrunk, turned and moved to its centre. The change stays in cr, so callers wrap this in save and
// restore.
void placeCard(cairo_t* cr, const CardPlace& place) {
    cairo_translate(cr, place.cx, place.cy);
    cairo_rotate(cr, place.degrees * std::numbers::pi / 180);
    cairo_scale(cr, kCardScale, kCardScale);
    cairo_translate(cr, -kCardWidth / 2, -kCardHeight / 2);
}

// Returns the path even when the folder can't be made, so the write that follows may add a second
// message.
std::filesystem::path prepare(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        errors.push_back("cannot create " + file.parent_path().string());
    }
    return file;
}

}  // namespace

void paintAppIcon(cairo_t* cr) {
    const double side = kIconUnits - 2 * kTileInset;
    roundedRect(cr, kTileInset, kTileInset, side, side, kTileRadius);
    fillVertical(cr, kTileInset, kTileInset + side, kFeltTop, kFeltBottom);
    // A stroke straddles its path, so a 2-unit line inset by 1 covers units 6 to 8 and stays
    // within the tile.
    roundedRect(cr, kTileInset + 1, kTileInset + 1, side - 2, side - 2, kTileRadius - 1);
    setColour(cr, rgb(255, 255, 255, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // The back goes first so that the face overlaps it.
    cairo_save(cr);
    placeCard(cr, kBackPlace);
    paintCardBack(cr);
    cairo_restore(cr);
    cairo_save(cr);
    placeCard(cr, kFacePlace);
    paintCardFace(cr, Suit::Hearts, 1);
    cairo_restore(cr);
}

namespace {

// The icon as a PNG of size x size pixels in file.
void writeIconPng(const std::filesystem::path& file, int size, std::vector<std::string>& errors) {
    // kIconUnits is a double, so the division keeps fractions: 16 / 128 gives 0.125.
    Canvas canvas(kIconUnits, kIconUnits, size / kIconUnits);
    paintAppIcon(canvas.cr());
    if (!canvas.writePng(file.string())) {
        errors.push_back("cannot write " + file.string());
    }
}

}  // namespace

bool writeAppIcons(const std::filesystem::path& root, const std::string& name,
                   std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const auto themeRoot = root / "hicolor";
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        writeIconPng(prepare(themeRoot / folder / "apps" / (name + ".png"), errors), size, errors);
    }
    auto svg = prepare(themeRoot / "scalable" / "apps" / (name + ".svg"), errors);
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kIconUnits, kIconUnits);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    paintAppIcon(cr);
    cairo_destroy(cr);
    // Finishing writes out the remaining SVG, so the status must be read after this and before the
    // surface is destroyed.
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        errors.push_back("cannot write " + svg.string());
    }
    cairo_surface_destroy(surface);
    return errors.size() == before;
}

bool writeWebIcons(const std::filesystem::path& root, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    for (int size : kWebIconSizes) {
        writeIconPng(prepare(root / ("icon-" + std::to_string(size) + ".png"), errors), size,
                     errors);
    }
    return errors.size() == before;
}

}  // namespace assetpack
