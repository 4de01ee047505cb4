/*
 * Paints the face of a playing card with cairo: the blank, the corner indices and the middle,
 * which is an ace, a set of pips or a court panel. paintCardFace first moves and shrinks the user
 * space, so the helpers work in unscaled card art of 100 x 150 units and share nothing but the
 * cairo context. The blank has to go first because later layers are painted over it. The lower
 * right index comes from the same code as the upper left one, run again in a user space turned by
 * half a circle.
 */
#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "assets/card_painter.h"
#include "assets/text_painter.h"

namespace assetpack {

namespace {

constexpr double kCornerRadius = 7;
constexpr double kIndexX = 14.5;           // centre of the corner index column
constexpr double kIndexRankTop = 3;        // top of the rank's layout box
constexpr double kIndexRankSize = 27;      // font size of the rank
constexpr double kIndexRankWidth = 24;     // the rank is squeezed to fit this width
constexpr double kIndexTenSpacing = -3.5;  // pulls the two digits of 10 together
constexpr double kIndexSuitY = 40;         // centre of the small suit under the rank
constexpr double kIndexSuitSize = 16;
constexpr double kTopSuitX = 85;  // the second small suit, top right
constexpr double kTopSuitY = 15;
constexpr double kPipSize = 17.5;
constexpr double kSmallPipSize = 16;  // nine and ten, whose middle pips sit close
// The columns at 35 and 65 and the rows from 32 to 118 lie evenly about the card's centre (50,
// 75). Moving one limit without its partner puts the pips off centre.
constexpr double kPipLeft = 35;
constexpr double kPipRight = 65;
constexpr double kPipTop = 32;
constexpr double kPipBottom = 118;
constexpr double kAceSize = 54;
constexpr double kAceOfSpadesSize = 64;

// The rank is used directly as the index, 1 giving A and 13 giving K. There is no range check, so
// the caller must pass a rank within the table.
const char* rankText(int rank) {
    static const std::array<const char*, 14> kTexts = {"",  "A", "2", "3",  "4", "5", "6",
                                                       "7", "8", "9", "10", "J", "Q", "K"};
    return kTexts[static_cast<std::size_t>(rank)];
}

// Rank and small suit in the top left corner; painted again turned by 180 degrees for the
// bottom right.
void paintIndex(cairo_t* cr, Suit suit, int rank) {
    TextStyle style;
    style.family = "DejaVu Sans Condensed";
    style.bold = true;
    style.size = kIndexRankSize;
    style.colour = suitColour(suit);
    const std::string text = rankText(rank);
    // Of the rank texts, 10 alone has two characters. The spacing is set before measuring, so the
    // measured width already includes it.
    if (text.size() > 1) {
        style.letterSpacing = kIndexTenSpacing;
    }
    const TextSize size = measureText(cr, text, style);
    // Narrows a wide text but never widens one: a width of 30 gives 24 / 30 = 0.8, a width of 20
    // keeps 1.0. The height is not scaled.
    const double squeeze = size.width > kIndexRankWidth ? kIndexRankWidth / size.width : 1.0;
    cairo_save(cr);
    cairo_translate(cr, kIndexX, kIndexRankTop);
    cairo_scale(cr, squeeze, 1.0);
    // The origin is now on the centre line of the index column, so starting half the measured
    // width to its left centres the text at whatever squeeze applies.
    drawText(cr, text, style, -size.width / 2, -size.height * 0.12);
    cairo_restore(cr);
    fillSuit(cr, suit, kIndexX, kIndexSuitY, kIndexSuitSize, suitColour(suit));
}

struct Pip {
    double x;  // 0 left column, 0.5 middle, 1 right column
    double y;  // 0 top row .. 1 bottom row
};

// Gives pip positions as fractions of the pip area, which paintPips turns into card units. A rank
// outside 2 to 10 yields an empty list, so no pips are painted for it.
std::vector<Pip> pipLayout(int rank) {
    const std::vector<Pip> sides4 = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const std::vector<Pip> sides6 = {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    const double third = 1.0 / 3.0;
    const std::vector<Pip> sides8 = {{0, 0},         {1, 0},         {0, third}, {1, third},
                                     {0, 2 * third}, {1, 2 * third}, {0, 1},     {1, 1}};
    std::vector<Pip> pips;
    switch (rank) {
        case 2:
            pips = {{0.5, 0}, {0.5, 1}};
            break;
        case 3:
            pips = {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
            break;
        case 4:
            pips = sides4;
            break;
        case 5:
            pips = sides4;
            pips.push_back({0.5, 0.5});
            break;
        case 6:
            pips = sides6;
            break;
        case 7:
            pips = sides6;
            // The seventh pip sits in the upper half with no partner below, so a seven looks
            // different when it is turned round.
            pips.push_back({0.5, 0.25});
            break;
        case 8:
            pips = sides6;
            pips.push_back({0.5, 0.25});
            pips.push_back({0.5, 0.75});
            break;
        case 9:
            pips = sides8;
            pips.push_back({0.5, 0.5});
            break;
        case 10:
            pips = sides8;
            // A sixth of the height is halfway between the first two rows at 0 and 1/3; the other
            // middle pip mirrors it from the bottom.
            pips.push_back({0.5, third / 2});
            pips.push_back({0.5, 1 - third / 2});
            break;
        default:
            break;
    }
    return pips;
}

void paintPips(cairo_t* cr, Suit suit, int rank) {
    for (const Pip& pip : pipLayout(rank)) {
        // For the extra pip of the seven at (0.5, 0.25) this gives x = 35 + 0.5 * 30 = 50 and y =
        // 32 + 0.25 * 86 = 53.5.
        const double x = kPipLeft + pip.x * (kPipRight - kPipLeft);
        const double y = kPipTop + pip.y * (kPipBottom - kPipTop);
        // Pips below the middle are printed upside down, as on real cards.
        fillSuit(cr, suit, x, y, rank >= 9 ? kSmallPipSize : kPipSize, suitColour(suit),
                 pip.y > 0.5);
    }
}

void paintAce(cairo_t* cr, Suit suit) {
    const double cx = kCardWidth / 2;
    const double cy = kCardHeight / 2;
    if (suit == Suit::Spades) {
        // The ace of spades carries the ornament, as on printed decks.
        cairo_new_path(cr);
        // cairo_arc joins its start to the current point if there is one, so the path has to be
        // empty here or a stray line would appear.
        cairo_arc(cr, cx, cy + 1, 37, 0, 2 * std::numbers::pi);
        setColour(cr, rgb(24, 24, 34, 0.08));
        cairo_fill(cr);
        // cairo_fill used up the circle, so it is built again for the rim.
        cairo_arc(cr, cx, cy + 1, 37, 0, 2 * std::numbers::pi);
        setColour(cr, rgb(24, 24, 34, 0.5));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        fillSuit(cr, suit, cx, cy, kAceOfSpadesSize, suitColour(suit));
        return;
    }
    fillSuit(cr, suit, cx, cy, kAceSize, suitColour(suit));
}

}  // namespace

void paintCardBlank(cairo_t* cr) {
    constexpr double kInset = 0.75;
    // The inset leaves room for the border: half of its 1.3 width lies outside the path, which
    // puts the outer edge 0.1 inside the card.
    roundedRect(cr, kInset, kInset, kCardWidth - 2 * kInset, kCardHeight - 2 * kInset,
                kCornerRadius);
    // The copy lets the same outline be stroked after the gradient fill. It belongs to this
    // function and has to be destroyed here.
    cairo_path_t* outline = cairo_copy_path(cr);
    fillVertical(cr, 0, kCardHeight, rgb(255, 255, 253), rgb(244, 242, 236));
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    setColour(cr, rgb(120, 120, 120));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

void paintCardFace(cairo_t* cr, Suit suit, int rank) {
    cairo_save(cr);
    // With a scale of 0.88 the offset is (6, 9), half of what the shrinking frees. It is applied
    // before the scale and so counts in frame units.
    cairo_translate(cr, kCardBodyX, kCardBodyY);
    cairo_scale(cr, kCardArtScale, kCardArtScale);
    paintCardBlank(cr);

    paintIndex(cr, suit, rank);
    fillSuit(cr, suit, kTopSuitX, kTopSuitY, kIndexSuitSize, suitColour(suit));
    cairo_save(cr);
    // Moving to the far corner and then turning maps (x, y) to (100 - x, 150 - y): the small suit
    // at (85, 15) lands at (15, 135).
    cairo_translate(cr, kCardWidth, kCardHeight);
    cairo_rotate(cr, std::numbers::pi);
    paintIndex(cr, suit, rank);
    fillSuit(cr, suit, kTopSuitX, kTopSuitY, kIndexSuitSize, suitColour(suit));
    cairo_restore(cr);

    if (rank == 1) {
        paintAce(cr, suit);
    } else if (rank <= 10) {
        paintPips(cr, suit, rank);
    } else {
        // The panel spans 27 to 73 across and 22 to 128 down, centred on the card.
        paintCourtPanel(cr, suit, rank, 27, 22, 46, 106);
    }
    cairo_restore(cr);
}

}  // namespace assetpack
