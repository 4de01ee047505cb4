/*
 * Follows the result banner of a GameObject layer from renderResult to putAwayResult. Two cuts of
 * one picture, tags 1 and 2, slide in at once, and a third picture, tag 3, grows in after a delay.
 * Putting the banner away slides the pictures out and then removes them. The tests stop the stage
 * at chosen frames and compare positions with the easing curves below, so the expected numbers
 * depend on the exact count of frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/sprite.h"
#include "game/overlays/game_object.h"
#include "overlay_fixture.h"

namespace klondike {
namespace {

using testing::Design;
using testing::OverlayStage;

// Progress of an ease-out and an ease-in of rate 3 at linear progress t.
float easeOut3(float t) {
    // Fast start, slow end: 0.4 gives about 0.737.
    return std::pow(t, 1.f / 3.f);
}
float easeIn3(float t) {
    // Slow start, fast end: 0.5 gives 0.125 and 0.8 gives 0.512.
    return t * t * t;
}

class BannerTest : public ::testing::TestWithParam<Design> {
  protected:
    BannerTest() {
        layer_ = GameObject::create();
        stage_.scene()->addChild(layer_, 1);
    }

    // A set hides duplicates, so this tells which tags are present, not how many children there
    // are.
    std::set<int> tags() const {
        std::set<int> found;
        for (const auto& child : layer_->getChildren()) {
            found.insert(child->getTag());
        }
        return found;
    }
    engine::Sprite* picture(int tag) const {
        return dynamic_cast<engine::Sprite*>(layer_->getChildByTag(tag));
    }

    OverlayStage stage_{GetParam()};
    GameObject* layer_ = nullptr;
};

TEST_P(BannerTest, LayerStartsEmptyOverTheVisibleScreen) {
    EXPECT_EQ(layer_->getContentSize(), engine::Size(stage_.w(), stage_.h()));
    EXPECT_EQ(layer_->getSerifNum(), 0);
    EXPECT_EQ(layer_->getResultType(), 0);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    layer_->setSerifNum(4);
    layer_->setFinishType(2);
    EXPECT_EQ(layer_->getSerifNum(), 4);
    EXPECT_EQ(layer_->getFinishType(), 2);
}

// With a width of 320 the top picture starts centred at -160 and the bottom one at 480, and both
// end at 160. After 6 of 15 frames they are at about 75.8 and 244.2.
TEST_P(BannerTest, TwoPicturesSlideInFromTheSides) {
    const float w = stage_.w();
    const float h = stage_.h();
    layer_->renderResult(11);

    EXPECT_EQ(layer_->getResultType(), 11);
    ASSERT_EQ(tags(), (std::set<int>{1, 2}));
    engine::Sprite* top = picture(1);
    engine::Sprite* bottom = picture(2);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->pictureName(), "str/victory.png");
    EXPECT_EQ(top->getTextureRect(), engine::Rect(0, 0, 256, 96));
    EXPECT_EQ(bottom->pictureName(), "str/victory.png");
    // The 512 x 416 pixel picture is 256 x 208 design units, so this cut is its last 32 units: 176
    // + 32 = 208.
    EXPECT_EQ(bottom->getTextureRect(), engine::Rect(0, 176, 256, 32));
    EXPECT_EQ(top->getPosition(), engine::Vec2(-w / 2, h / 2 + 146));
    EXPECT_EQ(bottom->getPosition(), engine::Vec2(3 * w / 2, h / 2 + 42));

    stage_.frames(6);  // 0.1 s of 0.25 s, eased out with rate 3
    EXPECT_NEAR(top->getPositionX(), -w / 2 + w * easeOut3(0.4f), 0.05f);
    EXPECT_NEAR(bottom->getPositionX(), 3 * w / 2 - w * easeOut3(0.4f), 0.05f);
    EXPECT_FLOAT_EQ(top->getPositionY(), h / 2 + 146);

    stage_.frames(9);
    EXPECT_NEAR(top->getPositionX(), w / 2, 1e-3f);
    EXPECT_NEAR(bottom->getPositionX(), w / 2, 1e-3f);
    EXPECT_FLOAT_EQ(bottom->getPositionY(), h / 2 + 42);
}

TEST_P(BannerTest, TheWinnerPictureGrowsFromTheMiddleAfterAFifthOfASecond) {
    const float w = stage_.w();
    const float h = stage_.h();
    layer_->renderResult(11);

    // 9 frames, then 3 more: the picture must be missing at frame 9 and present at frame 12.
    stage_.advance(0.15f);
    EXPECT_EQ(layer_->getChildByTag(3), nullptr);
    stage_.advance(0.05f);
    engine::Sprite* winner = picture(3);
    ASSERT_NE(winner, nullptr) << "tag 3 is due 0.2 s after the banner";
    EXPECT_EQ(winner->pictureName(), "str/winner.png");
    EXPECT_EQ(winner->getTextureRect(), engine::Rect(0, 128, 256, 64));
    EXPECT_EQ(winner->getPosition(), engine::Vec2(w / 2, h / 2 + 70));
    // Its growth starts only once it appears, so it takes another 15 frames to reach full size.
    EXPECT_FLOAT_EQ(winner->getScale(), 0.f);

    stage_.frames(6);
    EXPECT_NEAR(winner->getScale(), easeOut3(0.4f), 1e-3f);
    stage_.frames(9);
    EXPECT_FLOAT_EQ(winner->getScale(), 1.f);
    EXPECT_EQ(tags(), (std::set<int>{1, 2, 3}));
}

TEST_P(BannerTest, PutAwaySlidesTheBannerOutAndRemovesIt) {
    const float w = stage_.w();
    layer_->renderResult(11);
    // The third picture is complete after 12 + 15 = 27 frames, so at frame 30 the whole banner is
    // at rest.
    stage_.advance(0.5f);
    ASSERT_EQ(tags(), (std::set<int>{1, 2, 3}));

    layer_->putAwayResult(true);
    stage_.advance(0.25f);  // half way, eased in with rate 3
    ASSERT_EQ(tags(), (std::set<int>{1, 2, 3}));
    // The slide out takes 0.5 s. Half way the pictures have moved 320 * 0.125 = 40 units: tags 1
    // and 2 to the right, tag 3 to the left.
    EXPECT_NEAR(picture(1)->getPositionX(), w / 2 + w * easeIn3(0.5f), 0.05f);
    EXPECT_NEAR(picture(2)->getPositionX(), w / 2 + w * easeIn3(0.5f), 0.05f);
    EXPECT_NEAR(picture(3)->getPositionX(), w / 2 - w * easeIn3(0.5f), 0.05f);

    stage_.advance(0.25f);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

// The banner is put away at frame 3, before tag 3 is due at frame 12. The 36 frames that follow
// cover both that moment and the slide out, so a late picture would still be found.
TEST_P(BannerTest, PutAwayBeforeTheWinnerPictureKeepsItAway) {
    layer_->renderResult(11);
    stage_.frames(3);
    layer_->putAwayResult(true);
    stage_.advance(0.6f);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_P(BannerTest, PutAwayTwiceMovesThePicturesOnlyOnce) {
    const float w = stage_.w();
    layer_->renderResult(11);
    stage_.advance(0.5f);
    layer_->putAwayResult(true);
    stage_.advance(0.25f);
    // A second call half way must neither restart nor double the slide. After 0.4 s in total the
    // progress is 0.8, so the offset is 320 * 0.512, about 164 units.
    layer_->putAwayResult(true);
    stage_.advance(0.15f);
    EXPECT_NEAR(picture(1)->getPositionX(), w / 2 + w * easeIn3(0.8f), 0.05f);
    stage_.advance(0.1f);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_P(BannerTest, PutAwayWithoutAResultKindLeavesThePictures) {
    layer_->renderResult(11);
    stage_.advance(0.5f);
    // Result type 0 turns putAwayResult into a no-op for the pictures; 0.6 s would have been
    // enough to remove them.
    layer_->setResultType(0);
    layer_->putAwayResult(true);
    stage_.advance(0.6f);
    EXPECT_EQ(tags(), (std::set<int>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Overlays, BannerTest, ::testing::ValuesIn(testing::kDesigns),
                         testing::designName);

}  // namespace
}  // namespace klondike
