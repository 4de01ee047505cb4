/*
 * Paints the picture panel of the jack, queen and king. paintCourtPanel lays down the tinted
 * ground and frames, then calls paintHead twice, the second time turned by half a circle, and ends
 * with the suit in the middle. paintHead picks a headdress by rank and sets the letter below it.
 * The crowns and the cap share small helpers that fill a path and edge it, so that the gold parts
 * look alike.
 */
#include <numbers>

#include "assets/card_painter.h"
#include "assets/text_painter.h"

namespace assetpack {

namespace {

constexpr Rgba kGold = rgb(234, 182, 44);
constexpr Rgba kGoldEdge = rgb(128, 88, 12);
constexpr double kEdgeWidth = 0.8;

// Strokes the current path and clears it, so the next shape starts fresh.
void strokeEdge(cairo_t* cr) {
    setColour(cr, kGoldEdge);
    cairo_set_line_width(cr, kEdgeWidth);
    cairo_stroke(cr);
}

// The fill keeps the path because strokeEdge still needs it.
void fillGoldAndEdge(cairo_t* cr) {
    setColour(cr, kGold);
    cairo_fill_preserve(cr);
    strokeEdge(cr);
}

// The new sub-path keeps a line from running in from an earlier point.
void jewel(cairo_t* cr, double x, double y, double r, const Rgba& colour) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    setColour(cr, colour);
    cairo_fill_preserve(cr);
    strokeEdge(cr);
}

// Five-pointed crown of the king, in the box (x, y, w, h).
void kingCrown(cairo_t* cr, double x, double y, double w, double h, const Rgba& stone) {
    // Top of the crown's band, in the lowest 28% of the box.
    const double band = y + h * 0.72;
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + h * 0.2);
    // Each turn adds a valley and then a peak; the first peak is the left corner drawn above. With
    // w = 40 the peaks stand at 0, 10, 20, 30 and 40 and the valleys at 5, 15, 25 and 35. The
    // middle peak is the highest.
    for (int i = 1; i <= 4; ++i) {
        cairo_line_to(cr, x + w * (i - 0.5) / 4, y + h * 0.55);
        cairo_line_to(cr, x + w * i / 4, i == 2 ? y : y + h * 0.2);
    }
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    fillGoldAndEdge(cr);
    cairo_move_to(cr, x, band);
    cairo_line_to(cr, x + w, band);
    strokeEdge(cr);
    // Must use the same positions as the peaks above, or the stones would float off the points.
    for (int i = 0; i <= 4; ++i) {
        jewel(cr, x + w * i / 4, i == 2 ? y : y + h * 0.2, 1.5, stone);
    }
    jewel(cr, x + w / 2, (band + y + h) / 2, 1.4, stone);
}

// Rounded tiara of the queen.
void queenCrown(cairo_t* cr, double x, double y, double w, double h, const Rgba& stone) {
    const double base = y + h;
    const double top = y + h * 0.3;
    // Three half circles of this radius side by side fill the width exactly, with centres at r, 3r
    // and 5r.
    const double r = w / 6;
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, top + r);
    for (int i = 0; i < 3; ++i) {
        const double cx = x + r + i * 2 * r;
        const double lift = i == 1 ? h * 0.2 : 0;
        // From pi to 2 pi the arc passes over the top, as y points down. Cairo joins each arc to
        // the last point by a line, which forms the step up to the raised middle one.
        cairo_arc(cr, cx, top + r - lift, r, std::numbers::pi, 2 * std::numbers::pi);
    }
    cairo_line_to(cr, x + w, base);
    cairo_close_path(cr);
    fillGoldAndEdge(cr);
    for (int i = 0; i < 3; ++i) {
        const double lift = i == 1 ? h * 0.2 : 0;
        // The arc's centre is at top + r - lift, so its highest point is top - lift, where the
        // pearl sits.
        jewel(cr, x + r + i * 2 * r, top - lift, 1.7, rgb(250, 250, 245));
    }
    jewel(cr, x + w / 2, y + h * 0.75, 2.2, stone);
}

// Feathered cap of the jack.
void jackCap(cairo_t* cr, double x, double y, double w, double h, const Rgba& stone) {
    const double band = y + h * 0.75;
    cairo_move_to(cr, x + w * 0.05, band);
    // Both control points lie at 0.1 h, but the curve only goes three quarters of the way there,
    // so the cap's top is at about 0.26 h.
    cairo_curve_to(cr, x + w * 0.05, y + h * 0.1, x + w * 0.95, y + h * 0.1, x + w * 0.95, band);
    cairo_close_path(cr);
    setColour(cr, stone);
    cairo_fill_preserve(cr);
    strokeEdge(cr);
    // Begins half a unit above the band line to cover the cap's lower edge, and still ends at y +
    // h.
    roundedRect(cr, x, band - 0.5, w, h * 0.25 + 0.5, 1);
    fillGoldAndEdge(cr);
    // The feather sweeps up and out to the right.
    cairo_move_to(cr, x + w * 0.6, y + h * 0.35);
    // The feather's tip leaves the box: 0.2 h above it and 0.1 w to the right.
    cairo_curve_to(cr, x + w * 0.8, y - h * 0.1, x + w * 1.05, y - h * 0.05, x + w * 1.1,
                   y - h * 0.2);
    cairo_curve_to(cr, x + w * 1.0, y + h * 0.15, x + w * 0.85, y + h * 0.3, x + w * 0.66,
                   y + h * 0.42);
    cairo_close_path(cr);
    setColour(cr, rgb(250, 250, 245));
    cairo_fill_preserve(cr);
    strokeEdge(cr);
}

// One head of the double-headed picture: headdress and letter, in the upper half of the panel.
void paintHead(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h) {
    const Rgba colour = suitColour(suit);
    const double crownW = w * 0.66;
    const double crownH = h * 0.3;
    const double crownX = x + (w - crownW) / 2;
    // The headdress takes 0.1 to 0.4 of the height, and the letter is centred at 0.62.
    const double crownY = y + h * 0.1;
    switch (rank) {
        case 13:
            kingCrown(cr, crownX, crownY, crownW, crownH, colour);
            break;
        case 12:
            queenCrown(cr, crownX, crownY, crownW, crownH, colour);
            break;
        // Any rank other than 12 or 13 is drawn as a jack, and the letter below falls back in the
        // same way.
        default:
            // Narrowed because the feather reaches 1.1 times the cap's width: 0.85 * 1.1 = 0.935,
            // which stays within crownW.
            jackCap(cr, crownX, crownY, crownW * 0.85, crownH, colour);
            break;
    }
    TextStyle letter;
    letter.family = kSerifFont;
    letter.bold = true;
    letter.size = h * 0.48;
    letter.colour = colour;
    letter.outline = 1.6;
    letter.outlineColour = rgb(255, 255, 255);
    const char* text = rank == 13 ? "K" : rank == 12 ? "Q" : "J";
    drawTextInkCentred(cr, text, letter, x + w / 2, y + h * 0.62);
}

}  // namespace

void paintCourtPanel(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h) {
    const Rgba colour = suitColour(suit);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, 3);
    // Kept for the outer frame, which is stroked after the ground and the inner rule. It is
    // destroyed once it has been appended again.
    cairo_path_t* outline = cairo_copy_path(cr);
    if (isRed(suit)) {
        fillVertical(cr, y, y + h, rgb(253, 236, 226), rgb(248, 214, 200));
    } else {
        fillVertical(cr, y, y + h, rgb(232, 238, 250), rgb(208, 220, 242));
    }
    // A thin inner rule and the outer frame in the suit's colour.
    roundedRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, 2);
    setColour(cr, rgb(234, 182, 44, 0.9));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    setColour(cr, colour);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);

    const double half = h / 2;
    paintHead(cr, suit, rank, x, y, w, half);
    cairo_save(cr);
    // Puts the origin at the panel's centre so that the half turn maps the panel onto itself. For
    // a 40 x 80 panel at (0, 0), the local corner (-20, -40) lands on (40, 80), so the second head
    // stands upside down in the lower half.
    cairo_translate(cr, x + w / 2, y + half);
    cairo_rotate(cr, std::numbers::pi);
    paintHead(cr, suit, rank, -w / 2, -half, w, half);
    cairo_restore(cr);

    // The suit sits on the dividing line between the two heads.
    cairo_move_to(cr, x + 4, y + half);
    cairo_line_to(cr, x + w - 4, y + half);
    setColour(cr, rgb(234, 182, 44));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The disc hides the middle of the dividing line, so that the suit stands on a plain ground.
    // Its rim reuses the line width of 0.9 set above.
    cairo_arc(cr, x + w / 2, y + half, 8.5, 0, 2 * std::numbers::pi);
    setColour(cr, rgb(255, 255, 253));
    cairo_fill_preserve(cr);
    setColour(cr, rgb(234, 182, 44));
    cairo_stroke(cr);
    fillSuit(cr, suit, x + w / 2, y + half, 11, colour);
    cairo_restore(cr);
}

}  // namespace assetpack
