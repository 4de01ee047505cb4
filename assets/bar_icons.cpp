/*
 * Draws the bar button icons as vector shapes whose every length is a fraction of the size passed
 * in, so they scale freely. paintBarIcon is the single entry: it saves the Cairo state, picks one
 * drawing function and restores the state. The drawing functions therefore change colour, line
 * width and cap without putting them back.
 */
#include "assets/bar_icons.h"

#include <cmath>
#include <numbers>

#include "assets/card_painter.h"
#include "assets/shapes.h"
#include "assets/text_painter.h"

namespace assetpack {

namespace {

constexpr double kPi = std::numbers::pi;

void helpIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& colour) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, s * 0.45, 0, 2 * kPi);
    setColour(cr, colour);
    cairo_fill(cr);
    // The mark is white whatever the icon colour, as it stands on a disc of that colour.
    TextStyle mark;
    mark.bold = true;
    mark.size = s * 0.7;
    mark.colour = rgb(255, 255, 255);
    drawTextCentred(cr, "?", mark, cx, cy);
}

// Two fanned cards.
void gameIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& colour) {
    const double w = s * 0.5;
    const double h = s * 0.72;
    // The card leaning left is drawn first and filled with the icon colour; the white one then
    // overlaps it, leaning right by the same 0.22 radians.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        // Moving before rotating makes each card turn about its own centre, not about the icon's.
        cairo_translate(cr, cx + (i == 0 ? -s * 0.12 : s * 0.12), cy);
        cairo_rotate(cr, (i == 0 ? -0.22 : 0.22));
        roundedRect(cr, -w / 2, -h / 2, w, h, s * 0.07);
        setColour(cr, i == 0 ? colour : rgb(255, 255, 255));
        cairo_fill_preserve(cr);
        setColour(cr, colour);
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
        // Drawn at the origin of the rotated space, so the heart tilts with the front card.
        if (i == 1) {
            fillSuit(cr, Suit::Hearts, 0, 0, s * 0.26, kCardRed);
        }
        cairo_restore(cr);
    }
}

// An arrow turning back to the left.
void undoIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& colour) {
    const double r = s * 0.3;
    const double ox = cx + s * 0.05;
    const double oy = cy + s * 0.05;
    cairo_new_path(cr);
    // Angles grow clockwise because y points down. The arc runs from -171 to 99 degrees: from the
    // left, over the top, to just past the bottom.
    cairo_arc(cr, ox, oy, r, -kPi * 0.95, kPi * 0.55);
    setColour(cr, colour);
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The arrowhead is placed around the arc's left end, about one radius left of its centre.
    const double tipX = ox - r - s * 0.02;
    const double tipY = oy - s * 0.02;
    cairo_move_to(cr, tipX - s * 0.2, tipY - s * 0.08);
    cairo_line_to(cr, tipX + s * 0.16, tipY - s * 0.14);
    cairo_line_to(cr, tipX - s * 0.04, tipY + s * 0.22);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void optionsIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& colour) {
    constexpr int kTeeth = 8;
    const double outer = s * 0.47;
    const double inner = s * 0.34;
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double a = i * 2 * kPi / (kTeeth * 4);
        // Four points make one tooth period: for i = 0 to 3 the radii are inner, outer, outer,
        // inner. Eight periods give 32 points, 11.25 degrees apart.
        const bool tooth = (i % 4) == 1 || (i % 4) == 2;
        const double r = tooth ? outer : inner;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    // Without a new sub-path a line would join the gear's outline to the hole.
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the outline, so under Cairo's default winding rule
    // the two cancel and the centre stays empty.
    cairo_arc_negative(cr, cx, cy, s * 0.15, 2 * kPi, 0);
    setColour(cr, colour);
    cairo_fill(cr);
}

void hintIcon(cairo_t* cr, double cx, double cy, double s, const Rgba& colour) {
    const double r = s * 0.28;
    const double by = cy - s * 0.1;
    cairo_new_path(cr);
    // Runs from 144 to 396 degrees, over the top, and leaves the bottom open. The next two lines
    // narrow that gap to the neck of the bulb.
    cairo_arc(cr, cx, by, r, kPi * 0.8, kPi * 2.2);
    cairo_line_to(cr, cx + r * 0.5, cy + s * 0.25);
    cairo_line_to(cr, cx - r * 0.5, cy + s * 0.25);
    cairo_close_path(cr);
    // The glass is yellow regardless of the icon colour, which is used for the outline, base and
    // rays.
    setColour(cr, rgb(255, 206, 60));
    cairo_fill_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    roundedRect(cr, cx - r * 0.55, cy + s * 0.29, r * 1.1, s * 0.14, s * 0.04);
    cairo_fill(cr);
    // Rays.
    for (int i = -2; i <= 2; ++i) {
        // Five rays fan out around straight up, about 31.5 degrees apart, from -153 to -27
        // degrees.
        const double a = -kPi / 2 + i * 0.55;
        // Each ray starts 0.06 s outside the bulb's radius and is 0.1 s long, so it doesn't touch
        // the glass.
        cairo_move_to(cr, cx + (r + s * 0.06) * std::cos(a), by + (r + s * 0.06) * std::sin(a));
        cairo_line_to(cr, cx + (r + s * 0.16) * std::cos(a), by + (r + s * 0.16) * std::sin(a));
    }
    cairo_set_line_width(cr, s * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// The state is saved around the call because the icons leave their own line settings and source
// colour behind.
void paintBarIcon(cairo_t* cr, BarIcon icon, double cx, double cy, double size,
                  const Rgba& colour) {
    cairo_save(cr);
    switch (icon) {
        case BarIcon::Help:
            helpIcon(cr, cx, cy, size, colour);
            break;
        case BarIcon::Game:
            gameIcon(cr, cx, cy, size, colour);
            break;
        case BarIcon::Undo:
            undoIcon(cr, cx, cy, size, colour);
            break;
        case BarIcon::Options:
            optionsIcon(cr, cx, cy, size, colour);
            break;
        case BarIcon::Hint:
            hintIcon(cr, cx, cy, size, colour);
            break;
    }
    cairo_restore(cr);
}

}  // namespace assetpack
