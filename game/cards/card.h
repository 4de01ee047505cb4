#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/layer.h"

namespace klondike {

// One playing card on the table: its identity, its face picture and (for a card dealt face down)
// its back picture, and the per-card values the dealer keeps on it. The node's position is the
// card's centre; the dealer shows it at scale 0.5.
class Card : public engine::Layer {
  public:
    // Tags of the two pictures.
    static constexpr int kFaceTag = 0;
    static constexpr int kBackTag = 1;
    // Local z-orders of the two pictures: the face above the back.
    static constexpr int kFaceZOrder = 2;
    static constexpr int kBackZOrder = 1;
    // Content size of the node in design units, and where the pictures sit (its middle).
    static constexpr float kWidth = 100.0f;
    static constexpr float kHeight = 150.0f;
    static constexpr engine::Vec2 kPictureCentre{50.0f, 75.0f};
    // Frame of the back picture.
    static constexpr const char* kBackFrame = "z01.png";
    // Highlight tint of a hint, and the time the tint takes (seconds).
    static constexpr engine::Color3 kHintColour{150, 255, 200};
    static constexpr float kTintDuration = 0.05f;
    // The shake: rotation in degrees each way.
    static constexpr float kShakeAngle = 15.0f;

    static Card* create();
    Card() = default;
    bool init() override;

    // The sprite-sheet frame of a face: "s01.png" .. "d13.png" for picture numbers 1..52.
    static std::string faceFrameName(int pictureNumber);

    // Builds the back picture (tag 1, z 1, shown).
    void setBackSide();
    // Sets the identity from picture number n and builds the face picture hidden (tag 0, z 2).
    void setFaceSide(int n);
    // As setFaceSide, but the face stays shown and the face side is up; no back is built.
    void setFaceSideFliped(int n);

    // Animations (card_animation.cpp).

    // Turns the card over; t is the duration of each half in seconds (the whole turn takes 2t).
    // The face side flag changes at once.
    void flip(float t);
    // Second half of the turn: shows the hidden picture and turns it in. Called by flip only.
    void halfFlip(float t);
    // Shows the face (up) or the back at once, without a turn (a game laid out again).
    void setSideAtOnce(bool up);
    // Shakes the card: +15 degrees over t, -30 over 2t, +15 over t (4t in all).
    void shake(float t);
    // Gives the card a new resting position and moves it there over duration seconds, then calls
    // arrived (if any). A move still under way is stopped first, so that the card always ends
    // where its latest move sends it, however long an earlier one had left to run; the call of
    // the stopped move still comes at its time.
    void moveToRest(engine::Vec2 rest, float duration, std::function<void()> arrived = {});
    // Stops the card's own actions (moves, a shake) and leaves it at rest: upright. Its scale and
    // colour are never animated on the card itself, so they are at rest already; a turn under way
    // on the pictures goes on.
    void stopAtRest();
    // Lights the face up with the hint colour (on) or removes the tint (off).
    void setForcus(bool on, int8_t kind);

    // The picture child with this tag (kFaceTag or kBackTag), or null.
    engine::Node* getPicture(int tag) const { return getChildByTag(tag); }

    int8_t getHiddenSideTag() const { return hiddenSideTag; }

    virtual int32_t getCardID() const { return cardID; }
    virtual void setCardID(int32_t value) { cardID = value; }
    virtual int32_t getAbility() const { return ability; }
    virtual void setAbility(int32_t value) { ability = value; }
    virtual int8_t getDeckPos() const { return deckPos; }
    virtual void setDeckPos(int8_t value) { deckPos = value; }
    virtual int8_t getPlayPos() const { return playPos; }
    virtual void setPlayPos(int8_t value) { playPos = value; }
    virtual bool getFaceSide() const { return faceSide; }
    virtual bool getIsPickUp() const { return isPickUp; }
    // Resting position on the table, in the dealer's coordinates.
    virtual engine::Vec2 getCardPosition() const { return cardPosition; }
    virtual void setCardPosition(engine::Vec2 value) { cardPosition = value; }

  private:
    // Ends a turn still under way at once: the side that is up shown facing the viewer.
    void settleTurn();
    // Builds the face sprite of picture number n (identity set, ability = n).
    engine::Node* buildFace(int n);

    // Tag of the picture hidden at the moment: 0 the face, 1 the back.
    int8_t hiddenSideTag = 0;
    int32_t cardID = 0;
    // The picture number after the face is built; then the dealer's free integer.
    int32_t ability = 0;
    // Place in the initial deal.
    int8_t deckPos = 0;
    // Index in the current pile or waste fan slot.
    int8_t playPos = 0;
    bool faceSide = false;
    bool isPickUp = false;
    engine::Vec2 cardPosition;
};

}  // namespace klondike
