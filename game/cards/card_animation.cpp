// The card's own animations: turning over, shaking and the hint highlight.
#include "engine/action.h"
#include "game/cards/card.h"

namespace klondike {

namespace {

// Orbit turn parameters: radius 1, no radius change, no x angle. The first half turns the shown
// picture from facing the viewer (0 degrees) to edge-on; the second turns the other picture from
// edge-on (270 degrees) back to facing the viewer.
constexpr float kOrbitRadius = 1.0f;
constexpr float kQuarterTurn = 90.0f;
constexpr float kFirstHalfStart = 0.0f;
constexpr float kSecondHalfStart = 270.0f;

int otherSide(int tag) {
    return tag == Card::kFaceTag ? Card::kBackTag : Card::kFaceTag;
}

}  // namespace

void Card::flip(float t) {
    faceSide = !faceSide;
    engine::Node* shown = getChildByTag(otherSide(hiddenSideTag));
    if (shown == nullptr) {
        // A card built face up has no picture to turn to.
        return;
    }
    shown->runAction(engine::Sequence::create({
        engine::OrbitTurn::create(t, kOrbitRadius, 0.0f, kFirstHalfStart, kQuarterTurn, 0.0f, 0.0f),
        engine::Hide::create(),
        engine::CallFunc::create([this, t] { halfFlip(t); }),
    }));
}

void Card::halfFlip(float t) {
    engine::Node* hidden = getChildByTag(hiddenSideTag);
    if (hidden != nullptr) {
        hidden->runAction(engine::Sequence::create({
            engine::Show::create(),
            engine::OrbitTurn::create(t, kOrbitRadius, 0.0f, kSecondHalfStart, kQuarterTurn, 0.0f,
                                      0.0f),
        }));
    }
    hiddenSideTag = static_cast<int8_t>(otherSide(hiddenSideTag));
}

void Card::shake(float t) {
    runAction(engine::Sequence::create({
        engine::RotateBy::create(t, kShakeAngle),
        engine::RotateBy::create(2.0f * t, -2.0f * kShakeAngle),
        engine::RotateBy::create(t, kShakeAngle),
    }));
}

void Card::setForcus(bool on, int8_t /*kind*/) {
    isPickUp = on;
    engine::Node* face = getChildByTag(kFaceTag);
    if (face == nullptr) {
        return;
    }
    const engine::Color3 target = on ? kHintColour : engine::Color3::WHITE;
    face->runAction(engine::TintTo::create(kTintDuration, target.r, target.g, target.b));
}

}  // namespace klondike
