#pragma once

#include <cairo.h>

#include "assets/shapes.h"

namespace assetpack {

// A card picture is 100 x 150 units (200 x 300 pixels at content scale 2); the game shows it at
// scale 0.5. Overlapped cards show only their top 40 units (columns) or their left 40 units
// (the waste fan), so rank and suit are repeated in both strips.
inline constexpr double kCardWidth = 100;
inline constexpr double kCardHeight = 150;

// Neighbouring piles stand 45 units apart on the table, 90 units of the frame at scale 0.5, and
// the outer columns sit 24 units from the screen's edges: the card is drawn at 0.88 of its
// frame, centred, so that neighbours keep a small gap and no card leaves the screen.
inline constexpr double kCardArtScale = 0.88;
inline constexpr double kCardBodyX = kCardWidth * (1 - kCardArtScale) / 2;
inline constexpr double kCardBodyY = kCardHeight * (1 - kCardArtScale) / 2;
inline constexpr double kCardBodyWidth = kCardWidth * kCardArtScale;
inline constexpr double kCardBodyHeight = kCardHeight * kCardArtScale;

// Colours of the two card colours.
inline constexpr Rgba kCardRed = rgb(196, 28, 40);
inline constexpr Rgba kCardBlack = rgb(24, 24, 34);

inline Rgba suitColour(Suit suit) {
    return isRed(suit) ? kCardRed : kCardBlack;
}

// Paints the face of the card of that suit and rank (1 ace .. 13 king) into the card frame at
// the origin of cr's user space (the card's body inside it, see kCardArtScale).
void paintCardFace(cairo_t* cr, Suit suit, int rank);

// Paints the inner picture of a jack, queen or king (rank 11 to 13) into the panel x, y, w, h
// of the unscaled card art.
void paintCourtPanel(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h);

// Paints the card back.
void paintCardBack(cairo_t* cr);

// The white rounded card blank shared by faces and back, in the unscaled card art.
void paintCardBlank(cairo_t* cr);

}  // namespace assetpack
