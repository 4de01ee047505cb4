/*
 * Builds a card's node and its face and back pictures. A card starts face down; the dealer then
 * adds either a back with a hidden face, or a visible face alone. The two face setters share one
 * builder, which also sets the identity, and the tags given here are how the turning code finds
 * the pictures.
 */
#include "game/cards/card.h"

#include <cstdio>

#include "engine/sprite.h"
#include "game/cards/card_id.h"

namespace klondike {

namespace {

// Frame-name letters of the suits, in suit order.
constexpr char kSuitLetters[kSuitCount] = {'s', 'h', 'c', 'd'};

}  // namespace

Card* Card::create() {
    return engine::createNode<Card>();
}

bool Card::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    hiddenSideTag = kFaceTag;
    faceSide = false;
    isPickUp = false;
    setContentSize(engine::Size(kWidth, kHeight));
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(false);
    return true;
}

std::string Card::faceFrameName(int pictureNumber) {
    const int id = cardIdFromPicture(pictureNumber);
    // Checked before the suit is used as an index into the four letters; an invalid number yields
    // an empty name.
    if (id < 0 || id >= kCardCount) {
        return std::string();
    }
    char name[16];
    // Picture 14 has ID 13, so suit 1 and rank 1 give "h01.png".
    std::snprintf(name, sizeof name, "%c%02d.png", kSuitLetters[suit(id)], rank(id));
    return name;
}

void Card::setBackSide() {
    engine::Sprite* back = engine::Sprite::createWithFrameName(kBackFrame);
    back->setScale(1.0f);
    back->setPosition(kPictureCentre);
    addChild(back, kBackZOrder, kBackTag);
}

// The returned sprite has no parent yet; the caller must add it under kFaceTag.
engine::Node* Card::buildFace(int n) {
    cardID = cardIdFromPicture(n);
    ability = n;
    engine::Sprite* face = engine::Sprite::createWithFrameName(faceFrameName(n));
    face->setPosition(kPictureCentre);
    face->setScale(1.0f);
    return face;
}

void Card::setFaceSide(int n) {
    engine::Node* face = buildFace(n);
    // Stays hidden until the second half of a turn shows it.
    face->setVisible(false);
    addChild(face, kFaceZOrder, kFaceTag);
}

void Card::setFaceSideFliped(int n) {
    engine::Node* face = buildFace(n);
    addChild(face, kFaceZOrder, kFaceTag);
    faceSide = true;
    isPickUp = false;
}

}  // namespace klondike
