#pragma once

#include "engine/application.h"

namespace klondike::desktop {

// A small stand-in for the game: the cards of the asset pack laid out on the felt, a title in
// English and in Japanese, one card that turns over, and a clock that ticks once a second.
class ShowcaseApp : public engine::Application {
  public:
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;

    // The sprite sheet with the card frames.
    static constexpr const char* kSpriteSheet = "SolitaireType-0001-default.plist";
};

}  // namespace klondike::desktop
