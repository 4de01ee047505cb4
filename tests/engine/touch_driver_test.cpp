// The touch driver of scripts, tests and benchmarks: what each touch hands the session, in which
// frame, and at which pixel of a design point.
#include "engine/touch_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host_session.h"
#include "engine/scene.h"
#include "engine/touch_listener.h"
#include "engine/view.h"

namespace {

using engine::TouchDriver;
using engine::Vec2;
using Lines = std::vector<std::string>;

// A session on a 640 x 960 surface showing a 320 x 480 design, with a scene whose listener writes
// each touch phase, its view pixel and the frame it came in.
class TouchDriverTest : public ::testing::Test {
  protected:
    TouchDriverTest() : session_(setup()), touches_(session_) {
        engine::View& view = *session_.context().view();
        view.setDesignResolutionSize(320, 480);
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            note("began", t);
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { note("moved", t); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { note("ended", t); };
        listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            note("cancelled", t);
        };
        session_.context().events().addListener(listener, -1);
        session_.context().stage().runWithScene(engine::Scene::create());
    }

    static engine::HostSetup setup() {
        engine::HostSetup setup;
        setup.frameSize = engine::Size(640, 960);
        return setup;
    }
    // "phase@frame x,y" with the touch's design point.
    void note(const char* phase, engine::Touch* touch) {
        const Vec2 at = touch->getLocation();
        journal_.push_back(std::string(phase) + "@" + std::to_string(frame()) + " " +
                           std::to_string(static_cast<int>(at.x)) + "," +
                           std::to_string(static_cast<int>(at.y)));
    }
    uint64_t frame() { return session_.context().stage().frameNumber(); }

    engine::HostSession session_;
    TouchDriver touches_;
    Lines journal_;
};

TEST_F(TouchDriverTest, EachPhaseIsHandedOverThenOneFrameRuns) {
    touches_.tap(Vec2(100, 200));
    touches_.drag(Vec2(10, 20), Vec2(50, 60), 0.1, 2);
    touches_.downAtPixel(Vec2(0, 0));
    touches_.cancelAtPixel(Vec2(0, 0));
    EXPECT_EQ(journal_, (Lines{"began@0 100,200", "ended@1 100,200",
                               // held 6 frames (0.1 s, the down's own counted), then two moves
                               // halfway and at the end
                               "began@2 10,20", "moved@8 30,40", "moved@9 50,60", "ended@10 50,60",
                               "began@11 0,480", "cancelled@12 0,480"}));
    EXPECT_EQ(frame(), 13u);
}

TEST_F(TouchDriverTest, DesignPointsBecomeSurfacePixels) {
    EXPECT_EQ(touches_.pixelOf(Vec2(0, 0)).x, 0.f);
    EXPECT_EQ(touches_.pixelOf(Vec2(0, 0)).y, 960.f);
    EXPECT_EQ(touches_.pixelOf(Vec2(320, 480)).x, 640.f);
    EXPECT_EQ(touches_.pixelOf(Vec2(320, 480)).y, 0.f);
}

TEST_F(TouchDriverTest, SecondsBecomeWholeFramesRoundedToTheNearest) {
    struct Case {
        double seconds;
        long long frames;
    };
    for (const Case& c : {Case{0.0, 0}, Case{0.25, 15}, Case{0.1, 6}, Case{1.0 / 120.0, 1},
                          Case{0.008, 0}, Case{2.5, 150}, Case{0.1f, 6}}) {
        EXPECT_EQ(TouchDriver::framesIn(c.seconds), c.frames) << c.seconds;
    }
    touches_.advance(0.25);
    EXPECT_EQ(frame(), 15u);
}

// A test hooks each frame (to check the table) and each touch (to book what it should do); a
// benchmark replaces the frame to time it.
TEST_F(TouchDriverTest, TheFrameAndTheTouchCanBeHooked) {
    Lines hooks;
    touches_.afterTouch = [&](engine::HostEvent::Kind phase) {
        hooks.push_back(phase == engine::HostEvent::Kind::TouchBegan ? "touch began" : "touch");
    };
    const auto step = touches_.runFrame;
    touches_.runFrame = [&](const TouchDriver::Input& input) {
        hooks.push_back(input ? "frame with input" : "frame");
        step(input);
    };
    touches_.tap(Vec2(1, 1));
    touches_.frames(1);
    EXPECT_EQ(hooks,
              (Lines{"frame with input", "touch began", "frame with input", "touch", "frame"}));
    EXPECT_EQ(frame(), 3u);
}

}  // namespace
