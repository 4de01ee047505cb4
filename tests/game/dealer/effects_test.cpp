// The table effects: dimming and fireworks.
#include <gtest/gtest.h>

#include <cmath>

#include "dealer_fixture.h"
#include "engine/sprite.h"

namespace klondike::testing {
namespace {

// Steps the table frame by frame, sixty frames to the second, and checks its timed effects at
// chosen moments. The dim layer is looked up by tag 1 and followed through its fade until the
// dealer drops it. The fireworks are found through this helper, which gathers the dealer's direct
// children by picture name, in child order. The burst checks index into that order, ray by ray, so
// it has to match the order in which the particles were added.
std::vector<engine::Sprite*> particles(KlondikeDealer& dealer) {
    std::vector<engine::Sprite*> out;
    for (const auto& child : dealer.getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (sprite != nullptr && sprite->pictureName().rfind("particle_", 0) == 0) {
            out.push_back(sprite);
        }
    }
    return out;
}

TEST_F(DealerTest, DimmingFadesInToHalfAndOutOnRequest) {
    start(kTallScreen, kNormal);
    dealAndSettle();
    const size_t children = dealer().getChildrenCount();
    dealer().dimField(true);
    auto* dim = dynamic_cast<engine::Sprite*>(dealer().getChildByTag(1));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getLocalZOrder(), 100);
    EXPECT_EQ(dim->getContentSize(), engine::Size(320, 568));
    EXPECT_EQ(dim->getPosition(), engine::Vec2(160, 284));
    EXPECT_EQ(dim->getBoundingBox(), engine::Rect(0, 0, 320, 568)) << "covers the screen";
    EXPECT_EQ(dim->getColor(), engine::Color3::BLACK);
    EXPECT_EQ(dim->getOpacity(), 0);
    // 15 frames are 0.25 s, half of the 0.5 s fade-in, so the opacity should be half of 128. The
    // tolerance of 1 allows for rounding to a whole opacity.
    world().frames(15);
    EXPECT_NEAR(dim->getOpacity(), 64, 1);
    world().frames(15);
    EXPECT_EQ(dim->getOpacity(), 128);
    world().run(2.0f);
    EXPECT_EQ(dim->getOpacity(), 128) << "it stays until taken away";
    EXPECT_EQ(dealer().getChildren().back().get(), dim) << "above every resting card";

    // The extra reference keeps the node alive after the dealer removes it, since its opacity and
    // parent are still read afterwards.
    engine::RefPtr<engine::Node> kept(dim);
    dealer().dimField(false);
    world().frames(14);
    EXPECT_EQ(dim->getParent(), &dealer());
    EXPECT_LT(dim->getOpacity(), 128);
    world().frames(1);
    EXPECT_EQ(dim->getOpacity(), 0);
    EXPECT_EQ(dim->getParent(), nullptr) << "removed after 0.25 s";
    EXPECT_EQ(dealer().getChildByTag(1), nullptr);
    EXPECT_EQ(dealer().getChildrenCount(), children);
}

TEST_F(DealerTest, UndimmingAnUndimmedTableChangesNothing) {
    dealAndSettle();
    const size_t children = dealer().getChildrenCount();
    dealer().dimField(false);
    // 20 frames outlast the 15-frame fade-out, so a late removal would also show in the count.
    world().frames(20);
    EXPECT_EQ(dealer().getChildrenCount(), children);
}

TEST_F(DealerTest, UndimmingAtOnceFadesFromWhereverItIs) {
    dealer().dimField(true);
    // Six frames are 0.1 s of the 0.5 s fade-in, so about a fifth of 128 is reached, roughly 26.
    world().frames(6);
    auto* dim = dealer().getChildByTag(1);
    ASSERT_NE(dim, nullptr);
    const int reached = dim->getOpacity();
    EXPECT_GT(reached, 0);
    dealer().dimField(false);
    world().frames(1);
    const int fadingFrom = dim->getOpacity();
    // A frame of fade-in adds about 4, so the slack of 8 leaves room for one more such step before
    // the fade-out wins.
    EXPECT_LT(fadingFrom, reached + 8) << "the fade-out starts from about where it was";
    world().frames(6);
    EXPECT_LT(dim->getOpacity(), fadingFrom) << "and takes over";
    // The fade-out is over by now, so the node is looked up afresh by tag instead of through dim,
    // which may dangle.
    world().frames(20);
    EXPECT_EQ(dealer().getChildByTag(1), nullptr);
}

TEST_F(DealerTest, FireworksAreTwentyZigZagRaysOfSixParticles) {
    const engine::Vec2 pos(100, 300);
    const size_t before = dealer().getChildrenCount();
    dealer().renderHanabiEffect(pos, 2);
    auto burst = particles(dealer());
    ASSERT_EQ(burst.size(), 120u);
    EXPECT_EQ(dealer().getChildrenCount(), before + 120);
    for (const auto* p : burst) {
        EXPECT_EQ(p->pictureName(), "particle_2.png");
        EXPECT_EQ(p->getPosition(), pos);
        EXPECT_FLOAT_EQ(p->getScale(), 0.2f);
        EXPECT_EQ(p->getLocalZOrder(), 100);
    }
    // Half-way through (0.5 s of 0.75) the eased move has covered (2/3)^(1/5) of the way.
    world().frames(30);
    const double progress = std::pow(0.5 / 0.75, 1.0 / 5.0);
    for (int k = 0; k < 20; ++k) {
        // Rays are 18 degrees apart and 20 of them close the circle.
        const float n = -18.0f * k;
        for (int i = 1; i <= 6; ++i) {
            const engine::Sprite* p = burst[static_cast<size_t>(k * 6 + i - 1)];
            SCOPED_TRACE("ray " + std::to_string(k) + " particle " + std::to_string(i));
            EXPECT_FLOAT_EQ(p->getRotation(), n);
            // Even particles sit 9 degrees, half a ray spacing, off the odd ones, which makes the
            // zigzag. Ray 1 has n = -18, so its particle 2 flies at 99 + 18 = 117 degrees.
            const double direction = ((i % 2 == 1) ? 90.0 : 99.0) - n;
            const double distance = i * 125.0 / 6.0;
            const double a = direction * M_PI / 180.0;
            const engine::Vec2 d = p->getPosition() - pos;
            EXPECT_NEAR(d.x, distance * std::cos(a) * progress, 0.05);
            EXPECT_NEAR(d.y, distance * std::sin(a) * progress, 0.05);
            EXPECT_LT(p->getOpacity(), 255);
        }
    }
    // The first particle flies straight up about 20.8 points; the last of the first ray 125 at 99°.
    const engine::Vec2 first = burst[0]->getPosition() - pos;
    EXPECT_NEAR(first.x, 0.0, 1e-3);
    EXPECT_NEAR(first.y / progress, 20.833, 1e-2);
    const engine::Vec2 last = burst[5]->getPosition() - pos;
    EXPECT_NEAR(std::atan2(last.y, last.x) * 180.0 / M_PI, 99.0, 1e-3);
    EXPECT_NEAR(last.length() / progress, 125.0, 1e-2);

    world().frames(14);  // 0.733 s
    EXPECT_EQ(particles(dealer()).size(), 120u);
    world().frames(1);  // 0.75 s
    EXPECT_TRUE(particles(dealer()).empty()) << "each removed itself";
    EXPECT_EQ(dealer().getChildrenCount(), before);
}

TEST_F(DealerTest, FireworksNearTheEdgeAreNotClipped) {
    dealer().renderHanabiEffect(engine::Vec2(5, 470), 0);
    // Frame 44 is the last one with particles on the table. The start lies 5 from the left edge
    // and 10 below the top, far less than the 125 a ray reaches.
    world().frames(44);
    bool offScreen = false;
    for (const auto* p : particles(dealer())) {
        offScreen = offScreen || p->getPosition().x < 0 || p->getPosition().y > 480;
    }
    EXPECT_TRUE(offScreen) << "part of the burst flies off the screen";
}

}  // namespace
}  // namespace klondike::testing
