#pragma once

#include <cairo.h>

#include "assets/shapes.h"

namespace assetpack {

// A card picture is 100 x 150 units (200 x 300 pixels at content scale 2); the game shows it at
// scale 0.5. Overlapped cards show only their top 40 units (columns) or their left 40 units
// (the waste fan), so rank and suit are repeated in both strips.
inline constexpr double kCardWidth = 100;
inline constexpr double kCardHeight = 150;

// Colours of the two card colours.
inline constexpr Rgba kCardRed = rgb(196, 28, 40);
inline constexpr Rgba kCardBlack = rgb(24, 24, 34);

inline Rgba suitColour(Suit suit) {
    return isRed(suit) ? kCardRed : kCardBlack;
}

// Paints the face of the card of that suit and rank (1 ace .. 13 king) into the card box at the
// origin of cr's user space.
void paintCardFace(cairo_t* cr, Suit suit, int rank);

// Paints the inner picture of a jack, queen or king (rank 11 to 13) into the panel x, y, w, h.
void paintCourtPanel(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h);

// Paints the card back.
void paintCardBack(cairo_t* cr);

// The white rounded card blank shared by faces and back.
void paintCardBlank(cairo_t* cr);

}  // namespace assetpack
