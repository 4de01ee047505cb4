#pragma once

#include <cairo.h>

#include "assets/canvas.h"

namespace assetpack {

enum class Suit { Spades = 0, Hearts = 1, Clubs = 2, Diamonds = 3 };

inline bool isRed(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds;
}

// Adds a rectangle with rounded corners of radius r to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Adds the suit symbol centred on (cx, cy), size units high (and about as wide), to the path.
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);

// Fills the suit symbol, upside down when flipped (the lower pips of a card).
void fillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, const Rgba& colour,
              bool flipped = false);

// Adds a star with the given number of points to the path.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg = 0);

// Fills the current path with a vertical gradient from top to bottom (y0 to y1) and clears it.
void fillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);

}  // namespace assetpack
