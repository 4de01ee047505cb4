/*
 * Builds outlines for suit symbols, rounded rectangles and stars on the current Cairo path, with
 * helpers that fill them. Suit outlines are written once in a unit box, and suitPath moves and
 * scales that box to the wanted place. The path functions leave painting to the caller, while
 * fillSuit and fillVertical paint and so use up the whole current path.
 */
#include "assets/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetpack {

namespace {

// The shapes below are drawn in a unit box (-0.5 .. 0.5 both ways, y down).
void heartUnit(cairo_t* cr) {
    // Starts at the bottom tip, goes up the left lobe to the notch at (0, -0.29), and mirrors the
    // same curves down the right.
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.06, 0.36, -0.5, 0.14, -0.5, -0.17);
    cairo_curve_to(cr, -0.5, -0.38, -0.35, -0.5, -0.25, -0.5);
    cairo_curve_to(cr, -0.1, -0.5, -0.02, -0.4, 0, -0.29);
    cairo_curve_to(cr, 0.02, -0.4, 0.1, -0.5, 0.25, -0.5);
    cairo_curve_to(cr, 0.35, -0.5, 0.5, -0.38, 0.5, -0.17);
    cairo_curve_to(cr, 0.5, 0.14, 0.06, 0.36, 0, 0.5);
    cairo_close_path(cr);
}

void stemUnit(cairo_t* cr) {
    cairo_move_to(cr, -0.045, 0.12);
    cairo_curve_to(cr, -0.05, 0.3, -0.12, 0.43, -0.24, 0.5);
    cairo_line_to(cr, 0.24, 0.5);
    cairo_curve_to(cr, 0.12, 0.43, 0.05, 0.3, 0.045, 0.12);
    cairo_close_path(cr);
}

void spadeUnit(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0, -0.1);
    // The negative y scale turns the heart over: its tip moves to -0.1 - 0.78 x 0.5 = -0.49 and
    // its notch to about 0.126, just below the stem's top at 0.12. The restore comes before the
    // stem, which must not be flipped.
    cairo_scale(cr, 1.0, -0.78);
    heartUnit(cr);
    cairo_restore(cr);
    stemUnit(cr);
}

void clubUnit(cairo_t* cr) {
    constexpr double kLeaf = 0.215;
    const double full = 2 * std::numbers::pi;
    // Without a new sub-path, Cairo would draw a line from the previous point to the start of each
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.265, kLeaf, 0, full);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.26, 0.07, kLeaf, 0, full);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.26, 0.07, kLeaf, 0, full);
    cairo_new_sub_path(cr);
    // A small circle fills the middle between the three leaves.
    cairo_arc(cr, 0, -0.02, 0.13, 0, full);
    stemUnit(cr);
}

void diamondUnit(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    // The control points lie slightly inside the straight edge, which gives the sides a gentle
    // inward curve.
    cairo_curve_to(cr, 0.12, -0.3, 0.27, -0.14, 0.4, 0);
    cairo_curve_to(cr, 0.27, 0.14, 0.12, 0.3, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.27, 0.14, -0.4, 0);
    cairo_curve_to(cr, -0.27, -0.14, -0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

}  // namespace

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    const double half = std::numbers::pi / 2;
    // The radius is limited so that opposite corners cannot overlap: a 10 x 40 box asked for
    // radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Cairo joins each arc to the next with a straight line, which forms the sides.
    cairo_arc(cr, x + w - r, y + r, r, -half, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, half);
    cairo_arc(cr, x + r, y + h - r, r, half, 2 * half);
    cairo_arc(cr, x + r, y + r, r, 2 * half, 3 * half);
    cairo_close_path(cr);
}

void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // size must not be zero, as Cairo rejects a scale that cannot be inverted.
    cairo_scale(cr, size, size);
    switch (suit) {
        case Suit::Spades:
            spadeUnit(cr);
            break;
        case Suit::Hearts:
            heartUnit(cr);
            break;
        case Suit::Clubs:
            clubUnit(cr);
            break;
        case Suit::Diamonds:
            diamondUnit(cr);
            break;
    }
    // Path points are already transformed when added, so restoring the matrix does not move the
    // symbol.
    cairo_restore(cr);
}

void fillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, const Rgba& colour,
              bool flipped) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The origin is already at the symbol's centre, so the half turn leaves it in place.
    if (flipped) {
        cairo_rotate(cr, std::numbers::pi);
    }
    suitPath(cr, suit, 0, 0, size);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg) {
    // Outer and inner corners alternate, so five points make ten corners 36 degrees apart. The
    // start at -90 degrees puts the first point at the top, because y runs down. points must be
    // above zero.
    const double step = std::numbers::pi / points;
    const double start = rotationDeg * std::numbers::pi / 180 - std::numbers::pi / 2;
    for (int i = 0; i < 2 * points; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double a = start + i * step;
        const double x = cx + radius * std::cos(a);
        const double y = cy + radius * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    // Parts of the path above y0 or below y1 take the nearer end colour, as Cairo gradients extend
    // that way by default.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace assetpack
