#pragma once

#include <cstdint>

#include "engine/geometry.h"
#include "engine/layer.h"

namespace klondike {

// The card table: the scene-graph parent of every card, of the pictures that mark the piles and of
// the table effects. The base of the Klondike dealer, which lays the table out and fills the piles.
class Dealer : public engine::Layer {
  public:
    // Number of table anchor points.
    static constexpr int kAnchorCount = 5;
    // Tag and z-order of the dimming rectangle; the fireworks share the z-order.
    static constexpr int kDimTag = 1;
    static constexpr int kEffectZOrder = 100;

    // Creates the cards, shuffles or restores the deal, and deals them onto the table.
    virtual void initStockCardWithCut(int first, int count, int8_t kind, bool isRetry) = 0;
    // Writes a random order of the picture numbers 1..count to out.
    virtual void stockShuffle(int count, int* out, int8_t kind) = 0;
    // Releases every card from the piles.
    virtual void reset(bool all) = 0;

    // Table effects (dealer_effects.cpp).

    // Dims the whole table (on) or fades the dimming out and removes it (off).
    void dimField(bool on);
    // One burst of fireworks centred on pos (dealer coordinates), picture "particle_<kind>.png".
    void renderHanabiEffect(engine::Vec2 pos, int8_t kind);

    engine::Size getVisibleSize() const { return visibleSize; }
    engine::Vec2 getAnchorPos(int index) const { return anchorPos[index]; }

  protected:
    Dealer() = default;
    ~Dealer() override;

    // Visible size of the screen in design units, stored by the derived dealer.
    engine::Size visibleSize;
    // Table anchor points of the current layout (the derived dealer gives their meaning).
    engine::Vec2 anchorPos[kAnchorCount];
};

}  // namespace klondike
