/*
 * Checks when scheduled call-backs run, by stepping the fixture's stage frame by frame. Sixty
 * steps of kFrame make one second, so due times can be stated as exact frame counts. Schedules
 * belong to a node and are told apart by a key; they advance while the node runs in the scene and
 * the stage is not paused. Actions and per-frame updates share the same stage, which also tells
 * the host how long it may wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine_fixture.h"

namespace {

using engine::Node;
using enginetest::EngineTest;
using enginetest::kFrame;

class SchedulerTest : public EngineTest {
  protected:
    Node* addNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
};

TEST_F(SchedulerTest, AnIntervalScheduleIsDueInTheFirstFrameThatReachesIt) {
    Node* node = addNode();
    std::vector<uint64_t> fired;
    // The frame number is recorded instead of a count, so a call one frame late through rounding
    // would show up.
    node->schedule([&](float) { fired.push_back(stage().frameNumber()); }, 1.0f, "clock");
    frames(180);
    EXPECT_EQ(fired, (std::vector<uint64_t>{60, 120, 180}));
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    Node* node = addNode();
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, 1.0f, "clock");
    frames(30);
    // The key is already in use, so this call-back is dropped and the first one stays in place.
    node->schedule([&](float) { ++second; }, 1.0f, "clock");
    frames(30);
    EXPECT_EQ(first, 1) << "the original call-back keeps running and keeps its elapsed time";
    EXPECT_EQ(second, 0);
    // The clock fired at frame 60 and starts again from zero. With the new interval it is due 30
    // frames later, which gives the second call of the first call-back.
    node->schedule([&](float) { ++second; }, 0.5f, "clock");
    frames(30);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, PerFrameUpdateAndUnschedule) {
    class Ticker : public Node {
      public:
        float total = 0.0f;
        int calls = 0;
        void update(float dt) override {
            total += dt;
            ++calls;
        }
    };
    auto* ticker = engine::createNode<Ticker>();
    scene()->addChild(ticker);
    ticker->scheduleUpdate();
    EXPECT_TRUE(ticker->isUpdateScheduled());
    frames(3);
    EXPECT_EQ(ticker->calls, 3);
    EXPECT_NEAR(ticker->total, 3 * kFrame, 1e-6);
    ticker->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(ticker->calls, 3);
}

TEST_F(SchedulerTest, OnceSchedulesFireOnceAndCanBeCancelled) {
    Node* node = addNode();
    int once = 0, cancelled = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.25f, "a");
    node->scheduleOnce([&](float) { ++cancelled; }, 0.25f, "b");
    EXPECT_TRUE(node->isScheduled("b"));
    node->unschedule("b");
    EXPECT_FALSE(node->isScheduled("b"));
    // 0.25 s is 15 frames, so nothing may fire after 14.
    frames(14);
    EXPECT_EQ(once, 0);
    frames(1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("a"));
    frames(60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(SchedulerTest, ASchedulePausesWhileItsNodeIsNotRunning) {
    // The reference keeps the node alive while it is outside the scene; a raw pointer could dangle
    // after the removal.
    engine::RefPtr<Node> node = addNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f, "clock");
    frames(30);
    // Passing false leaves the schedule and its elapsed half second in place, so it can go on when
    // the node is added again.
    node->removeFromParentAndCleanup(false);
    frames(600);
    EXPECT_EQ(ticks, 0);
    scene()->addChild(node.get());
    frames(30);
    EXPECT_EQ(ticks, 1) << "half a second before, half after";
}

TEST_F(SchedulerTest, ACallBackMayUnscheduleItselfAndScheduleOthers) {
    Node* node = addNode();
    std::vector<std::string> calls;
    node->schedule(
        [&](float) {
            calls.push_back("first");
            // The closure still uses its captures after this line, so the scheduler has to keep it
            // alive until the call returns.
            node->unschedule("first");
            node->scheduleOnce([&](float) { calls.push_back("second"); }, 0.0f, "second");
        },
        0.0f, "first");
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SchedulerTest, ACallBackMayRemoveItsOwnNode) {
    Node* node = addNode();
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            node->removeFromParent();
        },
        0.0f, "tick");
    // Due in the same frame as "tick", but added later. If it ran before or after the removal,
    // calls would reach 2.
    node->schedule([&](float) { ++calls; }, 0.0f, "other");
    frames(3);
    EXPECT_EQ(calls, 1) << "the other schedule of the removed node does not run";
}

TEST_F(SchedulerTest, NextDueInTellsTheHostHowLongItMaySleep) {
    frames(1);
    EXPECT_TRUE(std::isinf(stage().nextDueIn())) << "nothing scheduled";
    Node* node = addNode();
    node->schedule([](float) {}, 1.0f, "clock");
    frames(30);
    // One second less 30 frames leaves 0.5 s.
    EXPECT_NEAR(stage().nextDueIn(), 0.5, 1e-4);
    node->runAction(engine::MoveBy::create(0.1f, {1, 0}));
    // A running action needs each frame, so the host may not wait at all.
    EXPECT_EQ(stage().nextDueIn(), 0.0);
    frames(6);
    // The 0.1 s action is over after 6 frames. 36 of the 60 frames have passed, which leaves 0.4 s
    // of the clock.
    EXPECT_NEAR(stage().nextDueIn(), 0.4, 1e-4);
    node->scheduleUpdate();
    EXPECT_EQ(stage().nextDueIn(), 0.0);
    node->unscheduleAll();
    // Removes the clock as well as the per-frame update, so nothing is left to wait for.
    EXPECT_TRUE(std::isinf(stage().nextDueIn()));
}

TEST_F(SchedulerTest, PausedStageAdvancesNothing) {
    Node* node = addNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    node->runAction(engine::MoveBy::create(1, {60, 0}));
    stage().pause();
    frames(30);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    // The stage's own time stands still too, so resuming does not have to catch up on the paused
    // frames.
    EXPECT_EQ(stage().time(), 0.0);
    stage().resume();
    frames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
}

}  // namespace
