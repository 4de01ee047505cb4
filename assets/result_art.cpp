/*
 * Draws the victory banner, the "YOU WIN!" words and the strip of record captions, each on a
 * canvas of its own that is then handed to the pack writer. The constants place the artwork inside
 * the rectangles that the game cuts out. The same numbers are repeated in the purpose texts for
 * the README, so a change of layout has to be made in both. The three pictures do not depend on
 * each other; their order only sets the order of the README rows.
 */
#include "assets/result_art.h"

#include <numbers>
#include <string>

#include "assets/shapes.h"
#include "assets/text_painter.h"

namespace assetpack {

namespace {

// Rectangles the victory banner cuts (design units from the top left of each picture).
constexpr double kBannerWidth = 256;
constexpr double kVictoryTitleHeight = 96;  // victory.png (0, 0, 256, 96)
constexpr double kVictoryRibbonTop = 176;   // victory.png (0, 176, 256, 32)
constexpr double kVictoryRibbonHeight = 32;
// 176 + 32 = 208 units; the 80 units between the title and the ribbon stay empty.
constexpr double kVictoryHeight = kVictoryRibbonTop + kVictoryRibbonHeight;
constexpr double kWinnerTop = 128;  // winner.png (0, 128, 256, 64)
constexpr double kWinnerHeight = 64;
// 128 + 64 = 192 units, with nothing drawn in the upper 128.
constexpr double kWinnerPictureHeight = kWinnerTop + kWinnerHeight;
// The records captions: six of 210 x 32 stacked from the top.
constexpr double kCaptionWidth = 210;
constexpr double kCaptionHeight = 32;
// Three captions, each in a plain and a marked version.
constexpr int kCaptionCount = 6;

constexpr Rgba kGoldLight = rgb(255, 236, 140);
constexpr Rgba kGoldDark = rgb(222, 150, 20);
constexpr Rgba kInk = rgb(70, 30, 0);

// Text filled with a gold gradient over a dark outline, shrunk to fit maxWidth.
void goldText(cairo_t* cr, const std::string& text, TextStyle style, double cx, double cy,
              double maxWidth) {
    TextSize size = measureText(cr, text, style);
    // The outline is 16% of the font size and counts towards the width, so it shrinks along with
    // the text: size 50 needs 8 extra units, the next try at 48 needs 7.68. maxWidth must be
    // positive for any size to fit.
    while (size.width + style.size * 0.16 > maxWidth) {
        style.size *= 0.96;
        size = measureText(cr, text, style);
    }
    // Taken after the shrinking and used by both passes, so that the gold fill lies exactly on the
    // outline.
    const double top = cy - size.height / 2;
    // The first pass paints only the dark outline, as the fill colour has alpha 0. The outline is
    // then switched off for the second pass, which supplies the shape of the fill.
    style.colour = rgb(0, 0, 0, 0);
    style.outline = style.size * 0.16;
    style.outlineColour = kInk;
    drawText(cr, text, style, cx - size.width / 2, top);
    style.outline = 0;
    // Pango paints with the source colour; fill a gradient through the glyph path instead.
    cairo_save(cr);
    TextStyle clipStyle = style;
    clipStyle.colour = rgb(255, 255, 255);
    // The glyphs go to an off-screen group that serves as a mask. Only its alpha matters, so the
    // colour just has to be opaque. Popping the group hands over a pattern that must be destroyed
    // here.
    cairo_push_group(cr);
    drawText(cr, text, clipStyle, cx - size.width / 2, top);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    // The stops at 0.2 and 0.8 leave plain bands at top and bottom: for text 50 units high, the
    // blend runs from 10 to 40 units below the top.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, top, 0, top + size.height);
    cairo_pattern_add_color_stop_rgb(gold, 0.2, kGoldLight.r, kGoldLight.g, kGoldLight.b);
    cairo_pattern_add_color_stop_rgb(gold, 0.8, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    cairo_set_source(cr, gold);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(gold);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r) {
    // Filling with preserve keeps the star's path for the stroke, which then clears it for the
    // next shape.
    starPath(cr, x, y, r, r * 0.42, 5);
    setColour(cr, kGoldLight);
    cairo_fill_preserve(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void writeVictory(PackWriter& pack) {
    Canvas canvas(kBannerWidth, kVictoryHeight);
    cairo_t* cr = canvas.cr();
    // Banner title: a laurel of stars round the word.
    TextStyle title;
    title.family = kSerifFont;
    title.bold = true;
    title.size = 50;
    // The centre sits 8 units below the middle of the title rectangle, at y = 56, to leave room
    // for the stars above. The width limit of 232 leaves 12 units free on each side.
    goldText(cr, "VICTORY", title, kBannerWidth / 2, kVictoryTitleHeight / 2 + 8,
             kBannerWidth - 24);
    // The stars mirror each other about x = 128, for example 30 and 226, with the last one on the
    // axis.
    sparkle(cr, 30, 18, 9);
    sparkle(cr, kBannerWidth - 30, 18, 9);
    sparkle(cr, 64, 10, 6);
    sparkle(cr, kBannerWidth - 64, 10, 6);
    sparkle(cr, kBannerWidth / 2, 9, 7);

    // Ribbon strip: its upper part lies under the winner picture, so the words sit low.
    const double ribbonY = kVictoryRibbonTop + 22;
    cairo_move_to(cr, 8, ribbonY);
    cairo_line_to(cr, 62, ribbonY);
    cairo_move_to(cr, kBannerWidth - 62, ribbonY);
    cairo_line_to(cr, kBannerWidth - 8, ribbonY);
    setColour(cr, kGoldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle ribbon;
    ribbon.bold = true;
    ribbon.size = 12;
    ribbon.colour = rgb(255, 255, 255);
    ribbon.outline = 2.5;
    ribbon.outlineColour = rgb(40, 20, 0, 0.8);
    drawTextCentred(cr, "CONGRATULATIONS!", ribbon, kBannerWidth / 2, ribbonY);

    pack.writePng("str/victory.png", canvas,
                  "Victory banner. Rectangle (0, 0, 256, 96): the title, slides in from the left "
                  "to (w / 2, h / 2 + 146). Rectangle (0, 176, 256, 32): the ribbon, slides in "
                  "from the right to (w / 2, h / 2 + 42); its top lies under the winner picture. "
                  "The rest is unused.");
}

void writeWinner(PackWriter& pack) {
    Canvas canvas(kBannerWidth, kWinnerPictureHeight);
    cairo_t* cr = canvas.cr();
    TextStyle style;
    style.bold = true;
    style.size = 40;
    style.colour = rgb(255, 255, 255);
    style.outline = 7;
    style.outlineColour = rgb(200, 30, 40);
    // The words are centred at y = 160, the middle of the rectangle that is cut out.
    drawTextCentred(cr, "YOU WIN!", style, kBannerWidth / 2, kWinnerTop + kWinnerHeight / 2);
    pack.writePng("str/winner.png", canvas,
                  "Rectangle (0, 128, 256, 64): the words popping up at (w / 2, h / 2 + 70) "
                  "after 0.2 s. The rest is unused.");
}

void writeCaptions(PackWriter& pack) {
    Canvas canvas(kCaptionWidth, kCaptionHeight * kCaptionCount);
    cairo_t* cr = canvas.cr();
    const char* captions[] = {"Time", "Score", "Winning Ratio"};
    const char* badges[] = {"NEW", "BEST", "HIGH"};
    // Rows come in pairs: i / 2 picks the caption and odd rows carry the badge. Row 3 is "Score"
    // with "BEST", at y = 96, which agrees with 32 x (2 x 1 + 1).
    for (int i = 0; i < kCaptionCount; ++i) {
        const bool marked = i % 2 == 1;
        const double top = i * kCaptionHeight;
        const double mid = top + kCaptionHeight / 2;
        TextStyle style;
        style.bold = true;
        style.size = 19;
        style.colour = marked ? rgb(255, 214, 64) : rgb(255, 255, 255);
        style.outline = 3.5;
        style.outlineColour = rgb(0, 0, 0, 0.75);
        // The text box ends at x = 144, clear of the badge that starts at 152. Both versions use
        // the same box, so a caption keeps its size and place when the badge appears.
        drawTextFitted(cr, captions[i / 2], style, 4, top + 1, 140, kCaptionHeight - 2);
        if (marked) {
            // A red badge at the right end flags the new best (or the high ratio).
            roundedRect(cr, 152, mid - 10, 54, 20, 10);
            setColour(cr, rgb(214, 36, 48));
            cairo_fill_preserve(cr);
            setColour(cr, rgb(255, 255, 255));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            TextStyle badge;
            badge.bold = true;
            badge.size = 12;
            badge.colour = rgb(255, 255, 255);
            // The badge text is fitted 2 units inside the pill at the sides and 1 unit at top and
            // bottom.
            drawTextFitted(cr, badges[i / 2], badge, 154, mid - 9, 50, 18);
        }
    }
    pack.writePng("str/clear_text.png", canvas,
                  "Captions of the records table, six of 210 x 32 units stacked from the top: "
                  "time, time marked as a new best, score, score marked as a new best, winning "
                  "ratio, winning ratio marked as high. Cut at y = 32 x (2 row + marked), shown "
                  "at scale 0.8 left of the value.");
}

}  // namespace

void writeResultArt(PackWriter& pack) {
    writeVictory(pack);
    writeWinner(pack);
    writeCaptions(pack);
}

}  // namespace assetpack
