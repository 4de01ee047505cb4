#pragma once

#include <optional>

#include "engine/geometry.h"
#include "engine/touch_driver.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"

namespace klondike::testing {

// Where the tests and the benchmarks touch the table, in design units (origin bottom left), read
// from the dealer's piles as a player sees them.

// A point on the visible strip of a card partly covered by the next card of its column.
inline constexpr float kCoveredCardOffset = 25.f;

// The top card of a column, or a point on the strip of the card `depth` below it; none when the
// column has no such card.
inline std::optional<engine::Vec2> columnCardPoint(const KlondikeDealer& dealer, int column,
                                                   int depth = 0) {
    const auto& cards = dealer.getRowCards(column);
    if (depth < 0 || static_cast<int>(cards.size()) <= depth) {
        return std::nullopt;
    }
    engine::Vec2 at = cards[cards.size() - 1 - depth]->getCardPosition();
    if (depth > 0) {
        at.y += kCoveredCardOffset;
    }
    return at;
}

// A drop point on a column: its top card, or its anchor when empty.
inline engine::Vec2 columnDropPoint(const KlondikeDealer& dealer, int column) {
    const auto& cards = dealer.getRowCards(column);
    if (!cards.empty()) {
        return cards.back()->getCardPosition();
    }
    const engine::Vec2 anchor = dealer.getAnchorPos(KlondikeDealer::kColumnAnchor);
    return engine::Vec2(anchor.x + static_cast<float>(column * dealer.getRowW()), anchor.y);
}

// The foundation cell's place (cells 0 to 3, left to right).
inline engine::Vec2 foundationPoint(const KlondikeDealer& dealer, int cell) {
    const engine::Vec2 anchor = dealer.getAnchorPos(KlondikeDealer::kFoundationAnchor);
    return engine::Vec2(anchor.x + static_cast<float>(cell * dealer.getRowW()), anchor.y);
}

// The waste's top card; none when the waste is empty.
inline std::optional<engine::Vec2> wastePoint(const KlondikeDealer& dealer) {
    const auto& waste = dealer.getCellCards(kWasteCell);
    if (waste.empty()) {
        return std::nullopt;
    }
    return waste.back()->getCardPosition();
}

// The stock's place: a touch there deals, or turns the waste back.
inline engine::Vec2 stockPoint(const KlondikeDealer& dealer) {
    return dealer.getAnchorPos(KlondikeDealer::kStockAnchor);
}

// Frames until the scene is in play (state 3), at most limitSeconds; whether it is.
inline bool waitForPlay(engine::TouchDriver& touches, const MainScene& scene,
                        double limitSeconds = 5.0) {
    for (long long i = engine::TouchDriver::framesIn(limitSeconds);
         i > 0 && scene.getSceneState() != scene_state::kInPlay; --i) {
        touches.frames(1);
    }
    return scene.getSceneState() == scene_state::kInPlay;
}

}  // namespace klondike::testing
