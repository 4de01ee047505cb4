/*
 * Paints the back of a card: a blank card, a blue field with a lattice clipped to it, a light rule
 * and an oval medallion on top. paintCardBack sets up the card's own coordinates and the clip, and
 * the helpers depend on both. Each layer covers part of the one before, so the order matters.
 */
#include <numbers>

#include "assets/card_painter.h"

namespace assetpack {

namespace {

constexpr double kFieldInset = 5;
constexpr double kLatticeStep = 7;
constexpr Rgba kFieldTop = rgb(34, 78, 160);
constexpr Rgba kFieldBottom = rgb(20, 50, 118);
constexpr Rgba kLattice = rgb(120, 160, 230, 0.55);

// Draws well past the field on purpose; the caller's clip cuts the lines and dots off at its edge.
void lattice(cairo_t* cr) {
    const double span = kCardWidth + kCardHeight;
    // Starts one card height left of the card, because a 45 degree line moves that far sideways on
    // its way down. Starting at 0 would leave a corner without lines.
    for (double d = -kCardHeight; d <= span; d += kLatticeStep) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kCardHeight, kCardHeight);
        cairo_move_to(cr, d, kCardHeight);
        cairo_line_to(cr, d + kCardHeight, 0);
    }
    setColour(cr, kLattice);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // A small dot where the lines cross.
    for (double y = kFieldInset; y <= kCardHeight; y += kLatticeStep) {
        for (double x = kFieldInset; x <= kCardWidth; x += kLatticeStep) {
            // Keeps the dots separate; otherwise Cairo would join each arc to the one before by a
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + kLatticeStep / 2, y + kLatticeStep / 2, 0.9, 0, 2 * std::numbers::pi);
        }
    }
    setColour(cr, rgb(200, 220, 255, 0.6));
    cairo_fill(cr);
}

void medallion(cairo_t* cr) {
    const double cx = kCardWidth / 2;
    const double cy = kCardHeight / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Stretches the circle into an oval: radius 21 reaches 27.3 units up and down.
    cairo_scale(cr, 1.0, 1.3);
    cairo_arc(cr, 0, 0, 21, 0, 2 * std::numbers::pi);
    // Restored before the stroke so that the path stays oval while the pen keeps an even width.
    cairo_restore(cr);
    setColour(cr, kFieldBottom);
    cairo_fill_preserve(cr);
    setColour(cr, rgb(250, 250, 255));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 1.3);
    cairo_arc(cr, 0, 0, 17, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    setColour(cr, rgb(234, 182, 44));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Four suits round a star.
    const Rgba white = rgb(250, 250, 255);
    // The suits stand 14 units away vertically but 10 sideways, to follow the tall oval.
    fillSuit(cr, Suit::Spades, cx, cy - 14, 8, white);
    fillSuit(cr, Suit::Hearts, cx + 10, cy, 8, white);
    fillSuit(cr, Suit::Clubs, cx, cy + 14, 8, white);
    fillSuit(cr, Suit::Diamonds, cx - 10, cy, 8, white);
    starPath(cr, cx, cy, 5, 2.2, 5);
    setColour(cr, rgb(234, 182, 44));
    cairo_fill(cr);
}

}  // namespace

void paintCardBack(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kCardBodyX, kCardBodyY);
    cairo_scale(cr, kCardArtScale, kCardArtScale);
    paintCardBlank(cr);
    const double w = kCardWidth - 2 * kFieldInset;
    const double h = kCardHeight - 2 * kFieldInset;
    roundedRect(cr, kFieldInset, kFieldInset, w, h, 4);
    // Kept because the same outline is needed again as the clip, after the gradient fill.
    cairo_path_t* field = cairo_copy_path(cr);
    fillVertical(cr, kFieldInset, kFieldInset + h, kFieldTop, kFieldBottom);
    cairo_append_path(cr, field);
    cairo_clip(cr);
    lattice(cr);
    // The rule and the medallion are drawn unclipped. A clip set by the caller comes back with the
    // final restore.
    cairo_reset_clip(cr);
    cairo_path_destroy(field);
    // Lies 8.5 units inside the card's edge, on top of the lattice.
    roundedRect(cr, kFieldInset + 3.5, kFieldInset + 3.5, w - 7, h - 7, 3);
    setColour(cr, rgb(250, 250, 255, 0.85));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    medallion(cr);
    cairo_restore(cr);
}

}  // namespace assetpack
