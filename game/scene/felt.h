#pragma once

namespace engine {
class Sprite;
}

namespace klondike {

// The table's felt: the background picture of a background type, placed to cover the whole
// surface whatever its shape (a 20:9 phone, a tablet, the felt beside a landscape frame).
namespace felt {

// A sprite of the felt picture "bg/back_ground%d.jpg" of bgType, not yet placed.
engine::Sprite* create(int bgType);
// Centres the felt on the design area and scales it up just enough to cover the surface. A felt
// that falls short by less than kPixelForPixelSlack is drawn at its own size instead (the picture
// pixel for pixel) when pixelForPixel is set; the backdrop beneath fills that sliver.
void cover(engine::Sprite* felt, bool pixelForPixel);
// A felt shorter than the surface by at most this share keeps its own size.
constexpr float kPixelForPixelSlack = 0.01f;

}  // namespace felt
}  // namespace klondike
