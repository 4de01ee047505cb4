// A card's state and pictures, and its animations on the engine's clock.
#include <gtest/gtest.h>

#include <cmath>

#include "card_fixture.h"
#include "engine/sprite.h"
#include "game/cards/card.h"

namespace klondike::testing {
namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own world, and no
// card or running animation carries over.
class CardTest : public ::testing::Test {
  protected:
    // A card on the running scene, built as the dealer builds it.
    Card* faceDown(int picture) {
        // The back is set first and setFaceSide does not change the side, so the card stays face
        // down. It has to be on the running scene, as the stage steps the animations of the nodes
        // there.
        Card* card = Card::create();
        card->setBackSide();
        card->setFaceSide(picture);
        world_.scene()->addChild(card);
        return card;
    }
    Card* faceUp(int picture) {
        Card* card = Card::create();
        // Unlike the pair of calls above, this makes a card that is face up from the start and has
        // no back picture.
        card->setFaceSideFliped(picture);
        world_.scene()->addChild(card);
        return card;
    }
    static engine::Sprite* picture(const Card* card, int tag) {
        // Gives null for a picture the card does not have, so tests check the result before using
        // it.
        return dynamic_cast<engine::Sprite*>(card->getPicture(tag));
    }

    TableWorld world_{480.0f};
};

TEST_F(CardTest, FreshCardIsAMiddleAnchoredNode) {
    Card* card = Card::create();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), engine::Size(100, 150));
    EXPECT_EQ(card->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(card->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(card->getFaceSide());
    EXPECT_FALSE(card->getIsPickUp());
    EXPECT_EQ(card->getHiddenSideTag(), 0);
    EXPECT_EQ(card->getCardPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(card->getChildrenCount(), 0u);
    // The position is the centre: at scale 0.5 the card covers 50 x 75 around it.
    card->setScale(0.5f);
    card->setPosition(100, 200);
    // The half-size card reaches 25 units to each side and 37.5 up and down: 100 - 25 = 75 and 200
    // - 37.5 = 162.5.
    EXPECT_EQ(card->getBoundingBox(), engine::Rect(75, 162.5f, 50, 75));
}

TEST_F(CardTest, FaceDownCardHasBothPicturesTheBackShown) {
    Card* card = faceDown(23);
    EXPECT_EQ(card->getCardID(), 22);
    EXPECT_EQ(card->getAbility(), 23) << "the picture number until the dealer clears it";
    EXPECT_FALSE(card->getFaceSide()) << "setFaceSide leaves the side as it was";
    engine::Sprite* face = picture(card, Card::kFaceTag);
    engine::Sprite* back = picture(card, Card::kBackTag);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(face->pictureName(), "h10.png");
    EXPECT_EQ(back->pictureName(), "z01.png");
    EXPECT_EQ(face->getLocalZOrder(), 2);
    EXPECT_EQ(back->getLocalZOrder(), 1);
    EXPECT_FALSE(face->isVisible());
    EXPECT_TRUE(back->isVisible());
    for (const engine::Sprite* p : {face, back}) {
        // The middle of the 100 x 150 card, so the pictures cover it exactly.
        EXPECT_EQ(p->getPosition(), engine::Vec2(50, 75));
        EXPECT_FLOAT_EQ(p->getScale(), 1.0f);
        EXPECT_EQ(p->getContentSize(), engine::Size(100, 150)) << "a 200 x 300 pixel frame";
    }
    // Drawn back first, face above.
    EXPECT_EQ(card->getChildren().front().get(), back);
}

TEST_F(CardTest, FaceUpCardHasOnlyItsFace) {
    Card* card = faceUp(52);
    EXPECT_EQ(card->getCardID(), 51);
    EXPECT_TRUE(card->getFaceSide());
    EXPECT_FALSE(card->getIsPickUp());
    EXPECT_EQ(card->getHiddenSideTag(), 0);
    ASSERT_NE(picture(card, Card::kFaceTag), nullptr);
    EXPECT_EQ(picture(card, Card::kFaceTag)->pictureName(), "d13.png");
    EXPECT_TRUE(picture(card, Card::kFaceTag)->isVisible());
    EXPECT_EQ(card->getPicture(Card::kBackTag), nullptr);
    // Even if it was up already.
    Card* again = faceUp(1);
    // The call sets the side and does not toggle it, so a repeat leaves the card face up.
    again->setFaceSideFliped(1);
    EXPECT_TRUE(again->getFaceSide());
}

TEST_F(CardTest, FlipTurnsTheSideAtOnceAndSwapsPicturesAtTheHalf) {
    Card* card = faceDown(5);
    engine::Node* face = card->getPicture(Card::kFaceTag);
    engine::Node* back = card->getPicture(Card::kBackTag);
    card->flip(0.1f);
    EXPECT_TRUE(card->getFaceSide()) << "at once";
    EXPECT_EQ(card->getHiddenSideTag(), 0);
    // 3 frames are 0.05 s, half of the first 0.1 s and so 45 degrees of the quarter turn. The turn
    // value is the cosine of that angle: 1 when facing the viewer, 0 when edge-on.
    world_.frames(3);
    EXPECT_TRUE(back->isVisible());
    EXPECT_NEAR(back->getTurn(), std::cos(45.0 * M_PI / 180.0), 1e-3) << "half way to edge-on";
    world_.frames(3);  // 0.1 s
    EXPECT_FALSE(back->isVisible()) << "edge-on, hidden";
    EXPECT_EQ(card->getHiddenSideTag(), 1) << "inverted when the second half starts";
    world_.frames(1);
    EXPECT_TRUE(face->isVisible()) << "the face turns in";
    EXPECT_LT(face->getTurn(), 0.5f);
    // 3 + 3 + 1 + 5 = 12 frames. A full flip takes twice the given time, one half for each
    // picture.
    world_.frames(5);  // 0.2 s
    EXPECT_NEAR(face->getTurn(), 1.0f, 1e-3) << "fully facing the viewer";
    EXPECT_FALSE(face->isRunningAnyAction());

    card->flip(0.1f);
    EXPECT_FALSE(card->getFaceSide());
    // One frame more than the 12 a full turn needs.
    world_.frames(13);
    EXPECT_FALSE(face->isVisible());
    EXPECT_TRUE(back->isVisible());
    EXPECT_NEAR(back->getTurn(), 1.0f, 1e-3);
    EXPECT_EQ(card->getHiddenSideTag(), 0) << "two turns: the back again";
}

TEST_F(CardTest, FlipInNoTimeSwapsWithinAFrameOrTwo) {
    Card* card = faceDown(5);
    card->flip(0.0f);
    // Even with no duration the pictures change only when the stage steps, so a check straight
    // after flip() would be too early.
    world_.frames(2);
    EXPECT_TRUE(card->getPicture(Card::kFaceTag)->isVisible());
    EXPECT_FALSE(card->getPicture(Card::kBackTag)->isVisible());
    EXPECT_EQ(card->getHiddenSideTag(), 1);
}

TEST_F(CardTest, ATurnDuringATurnEndsOnTheRightSide) {
    // The gap moves the second turn through the whole of the first: the same frame, the first
    // half, the swap at 6 frames, the second half, and after the end at 12.
    for (int gap = 0; gap <= 13; ++gap) {
        Card* card = faceDown(7);
        card->flip(0.1f);
        world_.frames(gap);
        card->flip(0.05f);
        // Long enough even for the two turns one after the other: 12 frames for the first and 6
        // for the second.
        world_.frames(20);
        // The side toggles at each call, so two calls give face down whatever the gap. The risk
        // lies in the pictures, which change later and must end up matching it.
        EXPECT_FALSE(card->getFaceSide());
        EXPECT_FALSE(card->getPicture(Card::kFaceTag)->isVisible()) << "second turn after " << gap;
        EXPECT_TRUE(card->getPicture(Card::kBackTag)->isVisible()) << "second turn after " << gap;
        EXPECT_NEAR(card->getPicture(Card::kBackTag)->getTurn(), 1.0f, 1e-3);
        EXPECT_EQ(card->getHiddenSideTag(), 0);
        card->removeFromParent();
    }
}

TEST_F(CardTest, ShakeLastsFourTimesTAndEndsWhereItBegan) {
    Card* card = faceUp(10);
    // A start angle other than 0 shows that the swing is relative: 15 degrees to either side of 5
    // gives 20 and -10.
    card->setRotation(5.0f);
    card->shake(0.1f);
    world_.frames(6);
    EXPECT_NEAR(card->getRotation(), 20.0f, 1e-3);
    // The middle swing crosses from one extreme to the other and takes 2t, or 12 frames. The
    // swings before and after it take 6 frames each, 24 in total.
    world_.frames(12);
    EXPECT_NEAR(card->getRotation(), -10.0f, 1e-3);
    world_.frames(5);
    // One frame before the end the shake must still be running, which fixes its length from below.
    EXPECT_TRUE(card->isRunningAnyAction());
    world_.frames(1);  // 0.4 s
    EXPECT_NEAR(card->getRotation(), 5.0f, 1e-3);
    EXPECT_FALSE(card->isRunningAnyAction());
}

TEST_F(CardTest, HighlightTintsTheFaceOnly) {
    Card* card = faceDown(30);
    // Turns the card face up first, since the tint goes on the face picture.
    card->flip(0.0f);
    world_.frames(2);
    card->setForcus(true, 1);
    EXPECT_TRUE(card->getIsPickUp()) << "at once";
    // After 2 of 3 frames the tint is still on its way, so the colour fades in and does not jump.
    world_.frames(2);
    EXPECT_NE(card->getPicture(Card::kFaceTag)->getColor(), engine::Color3(150, 255, 200));
    world_.frames(1);  // 0.05 s
    EXPECT_EQ(card->getPicture(Card::kFaceTag)->getColor(), engine::Color3(150, 255, 200));
    // The back must keep its own colour; tinting the whole card would change it too.
    EXPECT_EQ(card->getPicture(Card::kBackTag)->getColor(), engine::Color3::WHITE);
    card->setForcus(false, 0);
    EXPECT_FALSE(card->getIsPickUp());
    // The way back to white also gets 3 frames, although the pick-up flag has already changed with
    // the call.
    world_.frames(3);
    EXPECT_EQ(card->getPicture(Card::kFaceTag)->getColor(), engine::Color3::WHITE);
}

}  // namespace
}  // namespace klondike::testing
