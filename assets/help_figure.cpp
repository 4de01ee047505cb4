/*
 * Paints the sample game table shown on the help page, using the real card painters at a reduced
 * scale so that the figure matches the cards in the game. paintHelpFigure moves the origin to the
 * panel's corner, after which positions are relative to that corner. Empty places are outlined
 * first and cards are laid over them, from the bottom of a pile to its top, since a later card
 * covers an earlier one. The labels go on last.
 */
#include "assets/help_figure.h"

#include <vector>

#include "assets/card_painter.h"
#include "assets/shapes.h"
#include "assets/text_painter.h"

namespace assetpack {

namespace {

// Turns the 100 x 150 card frame into 36 x 54 units, which leaves 3 units between frames at the
// pitch of 39.
constexpr double kMiniScale = 0.36;
constexpr double kMiniW = kCardWidth * kMiniScale;
constexpr double kPitch = 39;  // between neighbouring piles
constexpr double kLeft = 8;
constexpr double kTopRow = 22;
constexpr double kColumnRow = 100;
constexpr double kDownGap = 7;  // after a face-down card
// A step of 13 uncovers about 36 units of the card's own frame, enough for its rank to show.
// Face-down cards have nothing to read and are packed closer.
constexpr double kUpGap = 13;   // after a face-up card

struct Mini {
    // Not used when the rank is 0, so face-down entries may name whichever suit they like.
    Suit suit;
    int rank;  // 0 for a card lying face down
};

void miniCard(cairo_t* cr, double x, double y, const Mini& card) {
    cairo_save(cr);
    // Moving before scaling keeps x and y in figure units; the other way round they would shrink
    // by 0.36 too.
    cairo_translate(cr, x, y);
    cairo_scale(cr, kMiniScale, kMiniScale);
    if (card.rank == 0) {
        paintCardBack(cr);
    } else {
        paintCardFace(cr, card.suit, card.rank);
    }
    cairo_restore(cr);
}

void miniOutline(cairo_t* cr, double x, double y) {
    // Follows the card's body rather than its frame, so a card placed at the same x and y lies
    // right over the outline.
    roundedRect(cr, x + kCardBodyX * kMiniScale, y + kCardBodyY * kMiniScale,
                kCardBodyWidth * kMiniScale, kCardBodyHeight * kMiniScale, 3);
    setColour(cr, rgb(255, 255, 255, 0.12));
    cairo_fill_preserve(cr);
    setColour(cr, rgb(255, 255, 255, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void label(cairo_t* cr, const char* text, double cx, double y, bool japanese) {
    TextStyle style;
    style.family = japanese ? kJapaneseFont : kLatinFont;
    style.size = 9.5;
    style.bold = true;
    style.colour = rgb(255, 255, 255, 0.92);
    const TextSize size = measureText(cr, text, style);
    drawText(cr, text, style, cx - size.width / 2, y);
}

}  // namespace

void paintHelpFigure(cairo_t* cr, double x, double y, double w, bool japanese) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    roundedRect(cr, 0, 0, w, kHelpFigureHeight, 10);
    fillVertical(cr, 0, kHelpFigureHeight, rgb(34, 136, 70), rgb(20, 96, 48));

    // Top row: foundations (an ace of hearts and a two of spades played), waste fan, stock.
    for (int i = 0; i < 4; ++i) {
        miniOutline(cr, kLeft + i * kPitch, kTopRow);
    }
    miniCard(cr, kLeft, kTopRow, {Suit::Hearts, 1});
    miniCard(cr, kLeft + kPitch, kTopRow, {Suit::Spades, 2});
    // Measured from the right edge: a width of 288 gives 288 - 8 - 36 = 244.
    const double stockX = w - kLeft - kMiniW;
    miniCard(cr, stockX, kTopRow, {Suit::Spades, 0});
    const Mini waste[] = {{Suit::Clubs, 5}, {Suit::Diamonds, 9}, {Suit::Spades, 12}};
    for (int i = 0; i < 3; ++i) {
        // With the stock at 244 the fan stands at 189, 197 and 205. The last card ends at 241,
        // just short of the stock, and lies on top as the playable one.
        miniCard(cr, stockX - kPitch - 16 + i * 8, kTopRow, waste[i]);
    }

    // Columns: face-down cards under face-up runs.
    const std::vector<std::vector<Mini>> columns = {
        {{Suit::Spades, 13}, {Suit::Hearts, 12}, {Suit::Clubs, 11}},
        {{Suit::Spades, 0}, {Suit::Diamonds, 7}},
        {{Suit::Spades, 0}, {Suit::Spades, 0}, {Suit::Clubs, 10}, {Suit::Hearts, 9}},
        {},
        {{Suit::Spades, 0}, {Suit::Spades, 0}, {Suit::Spades, 0}, {Suit::Spades, 4}},
        {{Suit::Spades, 0}, {Suit::Spades, 0}, {Suit::Hearts, 8}, {Suit::Spades, 7}},
        {{Suit::Spades, 0},
         {Suit::Spades, 0},
         {Suit::Spades, 0},
         {Suit::Spades, 0},
         {Suit::Diamonds, 11}},
    };
    // The outline is painted for filled columns too, but it matters for the empty fourth one. The
    // deepest pile, four cards down and one up, ends at 100 + 28 + 54 = 182, inside the panel's
    // 196.
    for (std::size_t j = 0; j < columns.size(); ++j) {
        const double cx = kLeft + static_cast<double>(j) * kPitch;
        miniOutline(cr, cx, kColumnRow);
        double cy = kColumnRow;
        for (const Mini& card : columns[j]) {
            miniCard(cr, cx, cy, card);
            cy += card.rank == 0 ? kDownGap : kUpGap;
        }
    }

    const double labelY = 6;
    // The middle of the four piles, which span 8 to 161: 8 + 78 - 1.5 = 84.5.
    label(cr, japanese ? "組札" : "Foundations", kLeft + 2 * kPitch - (kPitch - kMiniW) / 2, labelY,
          japanese);
    label(cr, japanese ? "捨て札" : "Waste", stockX - kPitch - 16 + 8 + kMiniW / 2, labelY,
          japanese);
    label(cr, japanese ? "山札" : "Stock", stockX + kMiniW / 2, labelY, japanese);
    label(cr, japanese ? "場札（7列）" : "Columns", w / 2, kColumnRow - 16, japanese);
    cairo_restore(cr);
}

}  // namespace assetpack
