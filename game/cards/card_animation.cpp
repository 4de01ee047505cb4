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

// Tag of the two turning sequences on the pictures.
constexpr int kTurnActionTag = 1;
// Tag of the card's move to its resting position.
constexpr int kMoveActionTag = 2;

int otherSide(int tag) {
    return tag == Card::kFaceTag ? Card::kBackTag : Card::kFaceTag;
}

bool runsTurn(const engine::Node* picture) {
    return picture != nullptr && picture->getActionByTag(kTurnActionTag) != nullptr;
}

void stopTurn(engine::Node* picture) {
    while (runsTurn(picture)) {
        picture->stopActionByTag(kTurnActionTag);
    }
}

}  // namespace

void Card::settleTurn() {
    engine::Node* face = getChildByTag(kFaceTag);
    engine::Node* back = getChildByTag(kBackTag);
    stopTurn(face);
    stopTurn(back);
    engine::Node* shown = faceSide ? face : back;
    engine::Node* hidden = faceSide ? back : face;
    if (shown != nullptr) {
        shown->setVisible(true);
        shown->setTurn(1.0f);
    }
    if (hidden != nullptr) {
        hidden->setVisible(false);
        hidden->setTurn(0.0f);
    }
    hiddenSideTag = static_cast<int8_t>(faceSide ? kBackTag : kFaceTag);
}

void Card::flip(float t) {
    if (runsTurn(getChildByTag(kFaceTag)) || runsTurn(getChildByTag(kBackTag))) {
        // A turn asked for while the last one still runs starts from where that one ends, so that
        // the card always ends showing the side it says is up.
        settleTurn();
    }
    faceSide = !faceSide;
    engine::Node* shown = getChildByTag(otherSide(hiddenSideTag));
    if (shown == nullptr) {
        // A card built face up has no picture to turn to.
        return;
    }
    engine::Action* firstHalf = engine::Sequence::create({
        engine::OrbitTurn::create(t, kOrbitRadius, 0.0f, kFirstHalfStart, kQuarterTurn, 0.0f, 0.0f),
        engine::Hide::create(),
        engine::CallFunc::create([this, t] { halfFlip(t); }),
    });
    firstHalf->setTag(kTurnActionTag);
    shown->runAction(firstHalf);
}

void Card::halfFlip(float t) {
    engine::Node* hidden = getChildByTag(hiddenSideTag);
    if (hidden != nullptr) {
        engine::Action* secondHalf = engine::Sequence::create({
            engine::Show::create(),
            engine::OrbitTurn::create(t, kOrbitRadius, 0.0f, kSecondHalfStart, kQuarterTurn, 0.0f,
                                      0.0f),
        });
        secondHalf->setTag(kTurnActionTag);
        hidden->runAction(secondHalf);
    }
    hiddenSideTag = static_cast<int8_t>(otherSide(hiddenSideTag));
}

void Card::setSideAtOnce(bool up) {
    faceSide = up;
    settleTurn();
}

void Card::shake(float t) {
    runAction(engine::Sequence::create({
        engine::RotateBy::create(t, kShakeAngle),
        engine::RotateBy::create(2.0f * t, -2.0f * kShakeAngle),
        engine::RotateBy::create(t, kShakeAngle),
    }));
}

void Card::moveToRest(engine::Vec2 rest, float duration, std::function<void()> arrived) {
    setCardPosition(rest);
    while (getActionByTag(kMoveActionTag) != nullptr) {
        stopActionByTag(kMoveActionTag);
    }
    engine::Action* move = engine::MoveTo::create(duration, rest);
    move->setTag(kMoveActionTag);
    runAction(move);
    if (arrived) {
        runAction(engine::Sequence::create({
            engine::Delay::create(duration),
            engine::CallFunc::create(std::move(arrived)),
        }));
    }
}

void Card::stopAtRest() {
    stopAllActions();
    setRotation(0.0f);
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
