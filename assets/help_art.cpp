/*
 * Writes the help pages and the title bars in both languages. A help page has no fixed height:
 * layoutPage first runs without drawing to find out how tall the text is, then runs again to paint
 * on a canvas of that height. Both runs walk the same blocks from helpBlocks and must advance by
 * the same amounts, or the text and the reserved space at the bottom would drift apart. The title
 * bars have a fixed size and go through a single painter that differs only in its texts and font.
 */
#include "assets/help_art.h"

#include <cmath>
#include <numbers>
#include <string>

#include "assets/help_figure.h"
#include "assets/help_texts.h"
#include "assets/shapes.h"
#include "assets/text_painter.h"

namespace assetpack {

namespace {

constexpr double kPageWidth = 320;  // as wide as the screen's scrolling view
constexpr double kMargin = 16;
constexpr double kBulletIndent = 13;
// Plain space kept at the bottom for the reset button, which the screen places at y 50 of the
// scrolled content (about 27 to 73 units above the bottom at scale 0.8).
constexpr double kButtonRoom = 118;
constexpr double kBarWidth = 320;
constexpr double kBarHeight = 40;  // bars sit at (w / 2, h - 20)

constexpr Rgba kPaper = rgb(251, 251, 247);
constexpr Rgba kGreen = rgb(24, 112, 56);
constexpr Rgba kBodyInk = rgb(40, 44, 42);

// The common starting style of the blocks, which layoutPage then adjusts by kind. Markup is on
// because the help texts mark control names with bold tags.
TextStyle bodyStyle(bool japanese) {
    TextStyle style;
    style.family = japanese ? kJapaneseFont : kLatinFont;
    style.size = japanese ? 12.5 : 12;
    style.colour = kBodyInk;
    style.align = Align::Left;
    style.lineSpacing = 1.2;
    style.markup = true;
    return style;
}

// Lays the blocks out from the top; draws them when draw is set. Returns the height used.
double layoutPage(cairo_t* cr, bool japanese, bool draw) {
    // The running top edge of the next block. Each case adds its own height and the gap below it,
    // and the final value is the height of the page without the button space.
    double y = 18;
    const double textWidth = kPageWidth - 2 * kMargin;
    for (const HelpBlock& block : helpBlocks(japanese)) {
        // Made anew for each block, so the size or colour of a heading does not carry over to the
        // text after it.
        TextStyle style = bodyStyle(japanese);
        // There is no default case: a kind without a case of its own would take no space and draw
        // nothing.
        switch (block.kind) {
            case HelpBlock::Kind::Title: {
                style.size = 26;
                style.bold = true;
                style.colour = kGreen;
                style.align = Align::Centre;
                style.wrapWidth = textWidth;
                // The page height relies on drawText returning the same size that measureText
                // reports for the same text and style.
                const TextSize size = draw ? drawText(cr, block.text, style, kMargin, y)
                                           : measureText(cr, block.text, style);
                y += size.height;
                break;
            }
            case HelpBlock::Kind::Subtitle: {
                style.size = 13;
                style.colour = rgb(110, 120, 112);
                style.align = Align::Centre;
                style.wrapWidth = textWidth;
                const TextSize size = draw ? drawText(cr, block.text, style, kMargin, y)
                                           : measureText(cr, block.text, style);
                y += size.height + 6;
                break;
            }
            case HelpBlock::Kind::Heading: {
                constexpr double kBand = 24;
                y += 12;
                // The text is measured here merely to centre it in the band, so the measuring run
                // can skip it. The space taken is fixed at 12 + 24 + 6 = 42 units, whatever the
                // text; a heading that wrapped would overflow its band.
                if (draw) {
                    roundedRect(cr, kMargin - 4, y, textWidth + 8, kBand, 6);
                    fillVertical(cr, y, y + kBand, rgb(44, 146, 78), kGreen);
                    style.size = 14;
                    style.bold = true;
                    style.colour = rgb(255, 255, 255);
                    const TextSize size = measureText(cr, block.text, style);
                    drawText(cr, block.text, style, kMargin + 4, y + (kBand - size.height) / 2);
                }
                y += kBand + 6;
                break;
            }
            case HelpBlock::Kind::Paragraph: {
                style.wrapWidth = textWidth;
                const TextSize size = draw ? drawText(cr, block.text, style, kMargin, y)
                                           : measureText(cr, block.text, style);
                y += size.height + 4;
                break;
            }
            case HelpBlock::Kind::Bullet: {
                // The indent comes off the wrap width as well as moving the text, so bullets end
                // at the same right margin as paragraphs.
                style.wrapWidth = textWidth - kBulletIndent;
                if (draw) {
                    cairo_new_path(cr);
                    // The dot is placed relative to the font size to sit beside the first line: 12
                    // * 0.68 puts its centre 8.16 units below the top of the text.
                    cairo_arc(cr, kMargin + 4, y + style.size * 0.68, 2.4, 0, 2 * std::numbers::pi);
                    setColour(cr, kGreen);
                    cairo_fill(cr);
                }
                const TextSize size =
                    draw ? drawText(cr, block.text, style, kMargin + kBulletIndent, y)
                         : measureText(cr, block.text, style);
                y += size.height + 3;
                break;
            }
            case HelpBlock::Kind::TableFigure:
                y += 8;
                if (draw) {
                    paintHelpFigure(cr, kMargin, y, textWidth, japanese);
                }
                // Takes 8 + 196 + 4 = 208 units in both runs. The figure is not measured, so its
                // height constant has to match what it paints.
                y += kHelpFigureHeight + 4;
                break;
        }
    }
    return y;
}

void writeHelpView(PackWriter& pack, const char* name, bool japanese) {
    double height = 0;
    {
        // Measuring needs a cairo context but no room to paint, so one unit square is enough. The
        // inner scope releases it before the real canvas is made.
        Canvas scratch(1, 1);
        // Rounded up so that the canvas gets a whole number of units and does not cut off the last
        // fraction.
        height = std::ceil(layoutPage(scratch.cr(), japanese, false) + kButtonRoom);
    }
    Canvas canvas(kPageWidth, height);
    cairo_t* cr = canvas.cr();
    // The paper goes down before the second layout run because it would otherwise cover the text.
    cairo_rectangle(cr, 0, 0, kPageWidth, height);
    setColour(cr, kPaper);
    cairo_fill(cr);
    layoutPage(cr, japanese, true);
    // A rule above the space of the reset button.
    const double rule = height - kButtonRoom + 14;
    cairo_move_to(cr, kMargin, rule);
    cairo_line_to(cr, kPageWidth - kMargin, rule);
    setColour(cr, rgb(200, 204, 198));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    pack.writePng(name, canvas,
                  std::string("Help page in a vertical scrolling view below the title bar, 320 "
                              "units wide: the rules and every control. The bottom ") +
                      std::to_string(static_cast<int>(kButtonRoom)) +
                      " units are left plain for the reset button at y 50 of the content." +
                      (japanese ? " Japanese." : " English."));
}

// A title bar: the title on the left half, the close control on the right half (touches at
// x >= 160 on the bar close the screen).
void writeBar(PackWriter& pack, const char* name, const char* title, const char* close,
              bool japanese, const char* screen) {
    Canvas canvas(kBarWidth, kBarHeight);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, kBarWidth, kBarHeight);
    fillVertical(cr, 0, kBarHeight, rgb(44, 146, 78), rgb(18, 92, 44));
    // A dark strip along the bottom edge, painted over the gradient.
    cairo_rectangle(cr, 0, kBarHeight - 1.5, kBarWidth, 1.5);
    setColour(cr, rgb(8, 50, 22));
    cairo_fill(cr);

    TextStyle heading;
    heading.family = japanese ? kJapaneseFont : kLatinFont;
    heading.bold = true;
    heading.size = 19;
    heading.colour = rgb(255, 255, 255);
    heading.outline = 2;
    heading.outlineColour = rgb(0, 40, 10, 0.45);
    // The title gets the box from x 8 to 152, which keeps it off the half that closes the screen.
    drawTextFitted(cr, title, heading, 8, 0, kBarWidth / 2 - 16, kBarHeight);

    // Close control filling most of the right half.
    constexpr double kLeftEdge = 178;
    constexpr double kRightEdge = 312;
    // Spans 178 to 312, wholly inside the touch area that starts at 160.
    roundedRect(cr, kLeftEdge, 6, kRightEdge - kLeftEdge, kBarHeight - 12, 14);
    setColour(cr, rgb(255, 255, 255, 0.2));
    // The path is kept so that the next stroke can outline the same shape.
    cairo_fill_preserve(cr);
    setColour(cr, rgb(255, 255, 255, 0.85));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    TextStyle label = heading;
    label.size = 14;
    label.outline = 0;
    const double crossX = kRightEdge - 18;
    // The label box runs from 186 to 282 and the cross from 289 to 299, so a long label is fitted
    // rather than running into the cross.
    drawTextFitted(cr, close, label, kLeftEdge + 8, 6, crossX - kLeftEdge - 20, kBarHeight - 12);
    constexpr double kArm = 5;
    // The two arms are separate lines in one path, so a single stroke paints both.
    cairo_move_to(cr, crossX - kArm, kBarHeight / 2 - kArm);
    cairo_line_to(cr, crossX + kArm, kBarHeight / 2 + kArm);
    cairo_move_to(cr, crossX + kArm, kBarHeight / 2 - kArm);
    cairo_line_to(cr, crossX - kArm, kBarHeight / 2 + kArm);
    setColour(cr, rgb(255, 255, 255));
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);

    pack.writePng(name, canvas,
                  std::string("Title bar of the ") + screen +
                      " screen at (w / 2, h - 20): title on the left half, close control on the "
                      "right half (a touch at x >= 160 closes)." +
                      (japanese ? " Japanese." : " English."));
}

}  // namespace

void writeHelpArt(PackWriter& pack) {
    writeHelpView(pack, "howto/help_view.png", true);
    writeHelpView(pack, "howto/help_view_en.png", false);
    writeBar(pack, "howto/help_bar.png", "ヘルプ", "閉じる", true, "help");
    writeBar(pack, "howto/help_bar_en.png", "Help", "Close", false, "help");
    writeBar(pack, "howto/option_bar.png", "オプション", "閉じる", true, "options");
    writeBar(pack, "howto/option_bar_en.png", "Options", "Close", false, "options");
}

}  // namespace assetpack
