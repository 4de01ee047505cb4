/*
 * Draws the table pictures and writes them into the pack: two felt backgrounds as JPEG, three
 * outlines for empty piles and the button bar as PNG. writeTableArt() runs the writers one after
 * another, and each picture gets a canvas of its own, so nothing carries over between them. The
 * felt is computed pixel by pixel in the surface's memory from hashed noise; the rest is drawn
 * with cairo in canvas units. The noise seeds are fixed, so the felt looks the same on each run.
 */
#include "assets/table_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "assets/card_painter.h"
#include "assets/shapes.h"
#include "assets/text_painter.h"

namespace assetpack {

namespace {

constexpr int kJpegQuality = 90;
constexpr double kDesignWidth = 320;
constexpr double kTallHeight = 568;   // background type 1
constexpr double kShortHeight = 480;  // background type 2
constexpr double kBarHeight = 50;

// A repeatable hash of a lattice point to 0 .. 1.
double hash01(int x, int y, std::uint32_t seed) {
    // The casts to unsigned let negative coordinates and overflowing products wrap in a defined
    // way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps the low 24 bits and divides by their largest value, so both 0 and 1 can occur.
    return (h & 0xffffffu) / static_cast<double>(0xffffff);
}

// Smooth value noise with lattice cells of the given size in pixels.
double valueNoise(double x, double y, double cell, std::uint32_t seed) {
    const double fx = x / cell;
    const double fy = y / cell;
    // floor() rather than a plain cast, which would round towards zero and put -0.5 in cell 0
    // instead of cell -1. For x = 100 and cell 90, ix is 1 and tx is 0.11.
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix;
    const double ty = fy - iy;
    // Eases the position so that the slope is zero at cell borders; plain linear blending would
    // show the lattice as creases. A tx of 0.25 becomes about 0.16.
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    // Neighbouring cells hash the same shared corners, so the noise continues across their borders
    // without a step.
    const double a = hash01(ix, iy, seed);
    const double b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed);
    const double d = hash01(ix + 1, iy + 1, seed);
    // Blends along the upper edge and the lower edge by sx, then between the two results by sy.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Green baize: mottled, finely grained, lighter in the middle like a lit table.
void paintFelt(Canvas& canvas) {
    cairo_surface_t* surface = canvas.surface();
    // Finishes pending cairo drawing before the pixels are written directly; the mark_dirty call
    // at the end tells cairo that they changed.
    cairo_surface_flush(surface);
    const int w = canvas.pixelWidth();
    const int h = canvas.pixelHeight();
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const double cx = w / 2.0;
    // The brightest point lies a little above the middle of the picture.
    const double cy = h * 0.42;
    const double reach = std::hypot(w * 0.75, h * 0.62);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may be larger than four times the width, so rows are found
        // through the byte pointer.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Falls from 1 at the bright point to 0.62 at distance reach. Even the farthest corner
            // is nearer than reach, so the light stays above 0.62.
            const double light = 1.0 - 0.38 * std::pow(std::hypot(x - cx, y - cy) / reach, 1.6);
            // Broad patches of 90 pixels and smaller ones of 23; the weights add up to 1, so the
            // mix stays within 0 to 1.
            const double mottle = valueNoise(x, y, 90, 1) * 0.6 + valueNoise(x, y, 23, 2) * 0.4;
            const double grain = hash01(x, y, 3) - 0.5;
            // Two sines along the diagonals make a fine crossed pattern between 0 and 1.
            const double weave = 0.5 + 0.5 * std::sin((x + y) * 1.9) * std::sin((x - y) * 1.9);
            // Where light is 1, k lies between 0.875 and 1.09, which takes green from 103 to 128.
            const double k = light * (0.9 + 0.14 * mottle) + 0.05 * grain + 0.025 * weave;
            // One factor for the three channels changes the brightness but keeps the hue.
            const auto channel = [k](double base) {
                return static_cast<std::uint32_t>(std::clamp(base * k, 0.0, 255.0));
            };
            row[x] = 0xff000000u | channel(26) << 16 | channel(118) << 8 | channel(58);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void writeBackground(PackWriter& pack, const char* name, double height, const char* design) {
    Canvas canvas(kDesignWidth, height);
    paintFelt(canvas);
    pack.writeJpeg(name, canvas, kJpegQuality,
                   std::string("Felt table background for the ") + design +
                       " design, centred on the visible area behind everything else (tag 0).");
}

// The blank outline every pile picture starts from: drawn at card size, shown at scale 0.5.
void pileOutline(cairo_t* cr, double alphaFill) {
    // Inside the card's body, so that an outline never shows round a card lying on it.
    constexpr double kInset = 2;
    // The line drawn below is 3 wide and centred on this path, so it reaches 1.5 outwards and
    // stays within the inset of 2.
    roundedRect(cr, kCardBodyX + kInset, kCardBodyY + kInset, kCardBodyWidth - 2 * kInset,
                kCardBodyHeight - 2 * kInset, 7);
    setColour(cr, rgb(255, 255, 255, alphaFill));
    // Keeps the path after filling, because the stroke below uses it again.
    cairo_fill_preserve(cr);
    setColour(cr, rgb(255, 255, 255, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void pileLetter(cairo_t* cr, const char* letter) {
    TextStyle style;
    style.family = kSerifFont;
    style.bold = true;
    style.size = 52;
    style.colour = rgb(255, 255, 255, 0.38);
    // Centred on the whole card area, which is also the size of the canvas.
    drawTextCentred(cr, letter, style, kCardWidth / 2, kCardHeight / 2);
}

// A circular arrow: touching the empty stock turns the waste back.
void recycleArrow(cairo_t* cr) {
    const double cx = kCardWidth / 2;
    const double cy = kCardHeight / 2;
    const double r = 24;
    // With y pointing down, the arc runs clockwise from -63 to 234 degrees. It covers 297 degrees
    // and leaves a gap of 63 for the arrow head.
    const double start = -0.35 * std::numbers::pi;
    const double end = 1.3 * std::numbers::pi;
    // Without a fresh path, cairo_arc would draw a line from any current point to the start of the
    // arc.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, start, end);
    setColour(cr, rgb(255, 255, 255, 0.6));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Arrow head at the end of the arc, pointing along it.
    const double ex = cx + r * std::cos(end);
    const double ey = cy + r * std::sin(end);
    // A quarter turn ahead of the radius is the direction in which the arc travels at its end.
    const double tangent = end + std::numbers::pi / 2;
    const double head = 13;
    // The tip lies 13 units ahead of the arc's end; the two back corners lie 10.4 units from it,
    // turned 2.2 radians (126 degrees) to either side.
    cairo_move_to(cr, ex + head * std::cos(tangent), ey + head * std::sin(tangent));
    cairo_line_to(cr, ex + head * 0.8 * std::cos(tangent + 2.2),
                  ey + head * 0.8 * std::sin(tangent + 2.2));
    cairo_line_to(cr, ex + head * 0.8 * std::cos(tangent - 2.2),
                  ey + head * 0.8 * std::sin(tangent - 2.2));
    cairo_close_path(cr);
    cairo_fill(cr);
}

void writePileOutlines(PackWriter& pack) {
    {
        Canvas canvas(kCardWidth, kCardHeight);
        // The outline goes first so that the letter lies on top. The fill strength differs between
        // the three pictures: 0.14 here, then 0.07 and 0.1.
        pileOutline(canvas.cr(), 0.14);
        pileLetter(canvas.cr(), "A");
        pack.writePng("bg/f01.png", canvas,
                      "Empty foundation outline, drawn at card size for scale 0.5 (about 50 x 75 "
                      "on screen); one under each of the four foundations.");
    }
    {
        Canvas canvas(kCardWidth, kCardHeight);
        pileOutline(canvas.cr(), 0.07);
        pileLetter(canvas.cr(), "K");
        pack.writePng("bg/f02.png", canvas,
                      "Empty column outline (only a king may go there), for scale 0.5; one under "
                      "each of the seven columns.");
    }
    {
        Canvas canvas(kCardWidth, kCardHeight);
        pileOutline(canvas.cr(), 0.1);
        recycleArrow(canvas.cr());
        pack.writePng("bg/f03.png", canvas,
                      "Stock outline with a turn-back arrow, for scale 0.5; seen when the stock "
                      "is empty.");
    }
}

void writeButtonBar(PackWriter& pack) {
    Canvas canvas(kDesignWidth, kBarHeight);
    cairo_t* cr = canvas.cr();
    // Only sets the path; fillVertical() paints it with the gradient.
    cairo_rectangle(cr, 0, 0, kDesignWidth, kBarHeight);
    fillVertical(cr, 0, kBarHeight, rgb(10, 30, 18, 0.72), rgb(0, 8, 4, 0.9));
    // A light line of 1.5 units with a dark one of 1 unit beneath gives the bar a raised upper
    // edge. Both must follow the gradient, which would otherwise cover them.
    cairo_rectangle(cr, 0, 0, kDesignWidth, 1.5);
    setColour(cr, rgb(255, 255, 255, 0.28));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 1.5, kDesignWidth, 1);
    setColour(cr, rgb(0, 0, 0, 0.4));
    cairo_fill(cr);
    pack.writePng("frm/fc_bar.png", canvas,
                  "Background of the button bar along the bottom edge, centred at (w / 2, 25); "
                  "the five bar buttons sit on it at y 25.");
}

}  // namespace

void writeTableArt(PackWriter& pack) {
    writeBackground(pack, "bg/back_ground1.jpg", kTallHeight, "320 x 568 (background type 1)");
    writeBackground(pack, "bg/back_ground2.jpg", kShortHeight, "320 x 480 (background type 2)");
    writePileOutlines(pack);
    writeButtonBar(pack);
}

}  // namespace assetpack
