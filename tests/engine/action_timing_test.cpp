/*
 * Pins down on which frame timed actions start, progress and finish, by running a chosen number of
 * frames and then reading a node's properties. Each test starts actions on a node, steps time with
 * frames() and checks the state on both sides of a deadline where that matters. A plain frame
 * lasts 1/60 s, so 0.25 s are 15 frames and 0.1 s are 6. Comparisons are exact where an action
 * must land on its target and approximate in the middle of its course.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using engine::CallFunc;
using engine::Delay;
using engine::MoveBy;
using engine::MoveTo;
using engine::Node;
using engine::Sequence;
using engine::Vec2;
using enginetest::EngineTest;
using enginetest::kFrame;

// The frame numbers expected further down, such as "start@1", rely on no frame having run before a
// test's own first one.
class ActionTimingTest : public EngineTest {
  protected:
    // The node has to hang in the running scene, because actions of a node outside it do not
    // advance, as the last test shows.
    Node* addNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
};

TEST_F(ActionTimingTest, AMoveReachesItsTargetInTheFirstFrameThatReachesItsDuration) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.25f, Vec2(100, 50)));
    frames(14);
    EXPECT_LT(node->getPositionX(), 100.0f) << "14 frames are 0.2333 s, short of 0.25 s";
    EXPECT_TRUE(node->isRunningAnyAction());
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50)) << "frame 15 reaches 0.25 s";
    EXPECT_FALSE(node->isRunningAnyAction());
}

TEST_F(ActionTimingTest, ProgressIsLinearInTime) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(60, -120)));
    // Half of the second has passed, so half of the offset is due: 60 / 2 = 30 and -120 / 2 = -60.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -60.0f, 1e-3);
}

TEST_F(ActionTimingTest, AnActionStartedDuringAFrameCountsFromTheNextFrame) {
    Node* node = addNode();
    Node* other = addNode();
    // The call-back runs in frame 1 and starts a 0.25 s move there: 15 more frames to go.
    node->runAction(CallFunc::create([other] {
        other->runAction(MoveTo::create(0.25f, {10, 0}));
    }));
    // Frame 1 only starts the move, and its time must not count for it. The move then covers
    // frames 2 to 16; if frame 1 counted, it would already be finished after the next 14.
    frames(1);
    EXPECT_EQ(other->getPositionX(), 0.0f);
    frames(14);
    EXPECT_LT(other->getPositionX(), 10.0f);
    frames(1);
    EXPECT_EQ(other->getPositionX(), 10.0f);
}

TEST_F(ActionTimingTest, InstantStepsOfASequenceRunInTheFrameTheirTimeIsReached) {
    Node* node = addNode();
    std::vector<std::string> events;
    auto mark = [&](const char* what) {
        // The text pointer is captured by value because `what` is gone when the action runs. The
        // events are captured by reference and must outlive the sequence. The frame number is read
        // at the moment of the call, not when the action is built.
        return CallFunc::create([&events, what, this] {
            events.push_back(std::string(what) + "@" + std::to_string(stage().frameNumber()));
        });
    };
    node->runAction(Sequence::create({mark("start"), Delay::create(0.25f), mark("quarter"),
                                      mark("same-frame"), Delay::create(0.5f), mark("end")}));
    frames(60);
    // The first delay is over after 15 frames and the second after 15 + 30 = 45. Both marks
    // between them carry frame 15, so an instant step costs no frame of its own. The 60 frames
    // leave room for a late "end" to show up with its wrong number.
    EXPECT_EQ(events,
              (std::vector<std::string>{"start@1", "quarter@15", "same-frame@15", "end@45"}));
}

TEST_F(ActionTimingTest, LeftoverTimeCarriesIntoTheNextStep) {
    Node* node = addNode();
    // Frames of 0.15 s: the first move ends inside the second frame; the 0.1 s left over goes
    // into the second move in that same frame.
    node->runAction(
        Sequence::create({MoveBy::create(0.2f, {100, 0}), MoveBy::create(0.2f, {0, 100})}));
    frames(1, 0.15f);
    // 0.15 s of 0.2 s is three quarters of the way, hence 75.
    EXPECT_NEAR(node->getPositionX(), 75.0f, 1e-3);
    frames(1, 0.15f);  // 0.30 s: first done (0.2 s), 0.1 s into the second
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-4);
    // The second move has had 0.1 s of its 0.2 s and stands at 50. If the leftover were dropped at
    // the change of steps, it would still be at 0.
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3);
    frames(1, 0.15f);  // 0.45 s: both done
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    EXPECT_FALSE(node->isRunningAnyAction());
}

TEST_F(ActionTimingTest, EaseCurvesReshapeProgress) {
    struct Case {
        const char* name;
        bool easeIn;
        float rate;
        float atHalf;  // progress after half of the duration
    };
    // The expected values come from raising the time share to a power: the rate itself for ease
    // in, its reciprocal for ease out. At half time ease in 3 gives 0.5 * 0.5 * 0.5 = 0.125, and
    // ease out 5 gives 0.5 to the power 0.2, about 0.871.
    const Case cases[] = {
        {"ease in 2", true, 2.0f, 0.25f},
        {"ease in 3", true, 3.0f, 0.125f},
        {"ease out 2", false, 2.0f, std::sqrt(0.5f)},
        {"ease out 5", false, 5.0f, std::pow(0.5f, 0.2f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case, so that each move starts from 0 and the positions do not add
        // up.
        Node* node = addNode();
        auto* move = MoveBy::create(0.5f, {100, 0});
        // The two branches have different pointer types, so one is cast to the common base to give
        // the conditional a single type.
        engine::ActionInterval* eased =
            c.easeIn ? static_cast<engine::ActionInterval*>(engine::EaseIn::create(move, c.rate))
                     : engine::EaseOut::create(move, c.rate);
        node->runAction(eased);
        frames(15);
        EXPECT_NEAR(node->getPositionX(), 100.0f * c.atHalf, 1e-2);
        frames(15);
        // However the curve bends, the end must be hit exactly, without the tolerance used at half
        // time.
        EXPECT_EQ(node->getPositionX(), 100.0f);
        EXPECT_FALSE(node->isRunningAnyAction());
    }
}

TEST_F(ActionTimingTest, SpawnEndsWithItsLongestPart) {
    Node* node = addNode();
    node->runAction(
        engine::Spawn::create({MoveBy::create(0.25f, {10, 0}), engine::FadeTo::create(0.5f, 0)}));
    // After 15 frames the move is complete but the fade is only halfway, so the spawn as a whole
    // must still be running.
    frames(15);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_TRUE(node->isRunningAnyAction());
    frames(15);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isRunningAnyAction());
}

TEST_F(ActionTimingTest, ValueActionsEndExactlyOnTheirTargets) {
    Node* node = addNode();
    node->setRotation(10);
    node->setOpacity(200);
    // Four separate actions run side by side on one node, each on a different property. The tint
    // takes 3 frames and the others 6, so after the first 3 only the tint is finished.
    node->runAction(engine::RotateBy::create(0.1f, -30));
    node->runAction(engine::ScaleTo::create(0.1f, 0.4f));
    node->runAction(engine::FadeTo::create(0.1f, 128));
    node->runAction(engine::TintTo::create(0.05f, 150, 255, 200));
    frames(3);
    EXPECT_EQ(node->getColor(), engine::Color3(150, 255, 200));
    EXPECT_TRUE(node->isRunningAnyAction());
    frames(3);
    // A relative turn counts from the rotation set before it started: 10 - 30 = -20. The scale and
    // opacity targets are absolute.
    EXPECT_FLOAT_EQ(node->getRotation(), -20.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 0.4f);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ShowHideAndFadeInOut) {
    Node* node = addNode();
    node->runAction(
        Sequence::create({engine::Hide::create(), Delay::create(0.1f), engine::Show::create(),
                          engine::FadeOut::create(0.1f), engine::FadeIn::create(0.1f)}));
    // Hide acts in frame 1. The delay ends in frame 6 and Show follows in that same frame, then
    // the fades end in frames 12 and 18, which is where the checks stand.
    frames(1);
    EXPECT_FALSE(node->isVisible());
    frames(5);
    EXPECT_TRUE(node->isVisible());
    frames(6);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(6);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTimingTest, OrbitTurnFollowsTheCosineOfTheAngle) {
    Node* node = addNode();
    // The two halves of a card turn: 0 -> 90 degrees, hide, show, 270 -> 360 degrees.
    node->runAction(Sequence::create({engine::OrbitTurn::create(0.1f, 1, 0, 0, 90, 0, 0),
                                      engine::Hide::create(), engine::Show::create(),
                                      engine::OrbitTurn::create(0.1f, 1, 0, 270, 90, 0, 0)}));
    // Three of the six frames bring the first turn to 45 degrees, where the cosine is about 0.707.
    frames(3);
    EXPECT_NEAR(node->getTurn(), std::cos(45.0 * M_PI / 180.0), 1e-3);
    frames(3);
    // The first half ends at 90 degrees and the second begins at 270, both with cosine 0, so the
    // change of halves causes no jump. The comparison is exact, so even the tiny remainder that a
    // cosine of a rounded 90 degrees leaves would fail it.
    EXPECT_EQ(node->getTurn(), 0.0f) << "edge-on at the middle of the turn";
    frames(3);
    EXPECT_NEAR(node->getTurn(), std::cos(315.0 * M_PI / 180.0), 1e-3);
    frames(3);
    EXPECT_EQ(node->getTurn(), 1.0f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTimingTest, ZeroDurationStepsHappenAtOnce) {
    Node* node = addNode();
    bool called = false;
    node->runAction(Sequence::create({engine::OrbitTurn::create(0, 1, 0, 0, 90, 0, 0),
                                      MoveTo::create(0, {5, 5}),
                                      CallFunc::create([&called] { called = true; })}));
    // One frame must carry the sequence through all its steps, and each of them still has to leave
    // its end value behind: edge-on at 90 degrees and the position 5, 5.
    frames(1);
    EXPECT_EQ(node->getTurn(), 0.0f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_TRUE(called);
}

TEST_F(ActionTimingTest, StopOneByTagOrAll) {
    Node* node = addNode();
    auto* move = MoveBy::create(1.0f, {100, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(engine::RotateBy::create(1.0f, 90));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), move);
    frames(6);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Remembered after the stop and compared six frames later, so any further movement would show.
    const float x = node->getPositionX();
    frames(6);
    EXPECT_EQ(node->getPositionX(), x) << "a stopped move stays where it was";
    // At 90 degrees a second the rotation stood at 9 when the move was stopped and should be near
    // 18 now. More than 9 proves that stopping by tag left the other action running.
    EXPECT_GT(node->getRotation(), 9.0f);
    node->stopAllActions();
    EXPECT_FALSE(node->isRunningAnyAction());
}

TEST_F(ActionTimingTest, ACallBackMayStopItsOwnSequence) {
    Node* node = addNode();
    bool after = false;
    // The sequence is stopped from inside its own step, while it is being advanced. The next step
    // must not run in that frame, and the second frame shows that it does not run later either.
    node->runAction(Sequence::create({CallFunc::create([node] { node->stopAllActions(); }),
                                      CallFunc::create([&after] { after = true; })}));
    frames(2);
    EXPECT_FALSE(after);
    EXPECT_FALSE(node->isRunningAnyAction());
}

TEST_F(ActionTimingTest, RemoveSelfTakesTheNodeAwayAndFreesIt) {
    // The counted reference keeps the node alive after the scene lets go of it. Without it the
    // checks below would read a freed object.
    engine::RefPtr<Node> watch = addNode();
    Node* node = watch.get();
    bool after = false;
    node->runAction(Sequence::create({Delay::create(0.1f), engine::RemoveSelf::create(),
                                      CallFunc::create([&after] { after = true; })}));
    frames(6);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(after) << "removal with clean-up stops the rest of the sequence";
    EXPECT_EQ(watch->referenceCount(), 1u) << "only the test still holds it";
}

TEST_F(ActionTimingTest, ActionsOfANodeOutsideTheRunningSceneWait) {
    // Without a parent nothing else is sure to keep the node, so the test holds its own reference.
    engine::RefPtr<Node> node = Node::create();
    node->runAction(MoveTo::create(0.25f, {10, 0}));
    // Twice the duration of the move, so it would have finished if time counted outside the scene.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_TRUE(node->isRunningAnyAction());
    scene()->addChild(node.get());
    // The full 15 frames are needed from here on, because the waiting time was not credited to the
    // move.
    frames(15);
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

}  // namespace
