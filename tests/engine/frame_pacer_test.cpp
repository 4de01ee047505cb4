/*
 * Drives the frame pacer with made-up times, so no test here sleeps or reads a clock. A table of
 * cases holds turns of a frame loop, and one parameterised test runs a case's turns through a
 * single pacer, so the time counted in one turn decides the timeout and step of the next. Plain
 * tests then cover the time caught up when input wakes the loop early, and the choice to draw.
 */
#include "engine/frame_pacer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::FramePacer;

constexpr double kInterval = 1.0 / 60.0;
constexpr double kNever = std::numeric_limits<double>::infinity();

// Due at once, yet still paced: after a step at 0.0 the expected wait is a full interval, not
// zero.
FramePacer::Inputs moving() {
    return {kInterval, 0.0, false, false};
}

// The seconds count from the last step, not from the moment of asking: with 0.5 due and the last
// step at 0.0, a wait that starts at 0.2 is 0.3 long.
FramePacer::Inputs dueIn(double seconds) {
    return {kInterval, seconds, false, false};
}

FramePacer::Inputs paused() {
    return {kInterval, kNever, true, false};
}

FramePacer::Inputs preparing(double due) {
    return {kInterval, due, false, true};
}

// One turn of a frame loop on a fake clock: the pacer is asked how long to wait at waitAt, the
// loop wakes at wakeAt (the timeout ran out, or input came) and asks for the step.
struct Turn {
    double waitAt;
    double wakeAt;
    FramePacer::Inputs in;
    double timeout;        // expected; negative: until input
    double step;           // expected; 0: no step
    bool restart = false;  // back from the background at waitAt
};

struct PaceCase {
    std::string name;
    double slack;
    std::vector<Turn> turns;
};

class FramePacerTest : public testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, WaitsAndSteps) {
    const PaceCase& c = GetParam();
    FramePacer pacer(0.0, c.slack);
    for (size_t i = 0; i < c.turns.size(); ++i) {
        const Turn& turn = c.turns[i];
        // Comes before the wait is asked for, since the pacer otherwise still counts from 0.0 and
        // a turn that waits at 100.0 would be long overdue.
        if (turn.restart) {
            pacer.restart(turn.waitAt);
        }
        SCOPED_TRACE("turn " + std::to_string(i) + " waiting at " + std::to_string(turn.waitAt) +
                     ", woken at " + std::to_string(turn.wakeAt));
        const double timeout = pacer.waitTimeout(turn.in, turn.waitAt);
        if (turn.timeout < 0.0) {
            EXPECT_LT(timeout, 0.0) << "waits for input";
        } else {
            EXPECT_NEAR(timeout, turn.timeout, 1e-9);
        }
        EXPECT_NEAR(pacer.step(turn.in, turn.wakeAt), turn.step, 1e-9);
    }
}

const double f = kInterval;

// A step made at 1.5 f still counts as the one due at f, so the next wait is 0.5 f; a step at 3 f
// starts the pace again there, and the next wait is a full f. With 0.002 of slack, waking at f -
// 0.001 steps a whole f, which leaves f + 0.001 until 2 f.
INSTANTIATE_TEST_SUITE_P(
    Pacing, FramePacerTest,
    testing::Values(
        PaceCase{"MovingStepsOncePerInterval",
                 0.0,
                 {{0.0, f, moving(), f, f}, {f + 0.002, 2 * f, moving(), f - 0.002, f}}},
        PaceCase{"InputBeforeTheIntervalDoesNotStep",
                 0.0,
                 {{0.0, 0.005, moving(), f, 0.0}, {0.005, f, moving(), f - 0.005, f}}},
        PaceCase{"ALateFrameKeepsThePace",
                 0.0,
                 {{0.0, 1.5 * f, moving(), f, f}, {1.5 * f, 2 * f, moving(), 0.5 * f, f}}},
        PaceCase{"AStallStartsThePaceAfresh",
                 0.0,
                 {{0.0, 3 * f, moving(), f, f}, {3 * f, 4 * f, moving(), f, f}}},
        PaceCase{"IdleSleepsUntilTheScheduleAndStepsByTheTimeThatPassed",
                 0.0,
                 {{0.0, 0.5, dueIn(0.5), 0.5, 0.5}, {0.5, 0.6, dueIn(1.0), 1.0, 0.0}}},
        PaceCase{"InputBeforeTheScheduleDoesNotStep",
                 0.0,
                 {{0.0, 0.2, dueIn(0.5), 0.5, 0.0}, {0.2, 0.5, dueIn(0.5), 0.3, 0.5}}},
        PaceCase{"NothingDueWaitsForInput", 0.0, {{0.0, 10.0, dueIn(kNever), -1.0, 0.0}}},
        PaceCase{
            "TheBackgroundNeverSteps",
            0.0,
            {{0.0, 5.0, paused(), -1.0, 0.0}, {5.0, 6.0, {kInterval, 0.0, true, true}, -1.0, 0.0}}},
        PaceCase{"PicturesInTheMakingWakeTheLoopEachInterval",
                 0.0,
                 {{0.0, f, preparing(kNever), f, 0.0}, {f, 2 * f, preparing(0.5), f, 0.0}}},
        PaceCase{
            "TheTimeAwayDoesNotCount",
            0.0,
            {{100.0, 100.0 + f, moving(), f, f, true}, {200.0, 200.5, dueIn(0.5), 0.5, 0.5, true}}},
        PaceCase{"SlackLetsADisplayCallbackStepSlightlyEarly",
                 0.002,
                 {{0.0, f - 0.001, moving(), f, f},
                  {f - 0.001, 2 * f - 0.001, moving(), f + 0.001, f},
                  {2 * f - 0.001, 2 * f + 0.0005, moving(), f + 0.001, 0.0}}},
        PaceCase{"SlackAppliesToADueSchedule", 0.002, {{0.0, 0.499, dueIn(0.5), 0.5, 0.499}}}),
    [](const testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

// Input that wakes the loop at 0.4 s: what it steps before the input is handled.
TEST(FramePacerCatchUp, StepsTheTimeWaitedThroughForASchedule) {
    struct Case {
        const char* name;
        FramePacer::Inputs in;
        double step;
    };
    const Case cases[] = {
        {"a schedule due later", dueIn(1.0), 0.4},
        {"something moving (its frames step it)", moving(), 0.0},
        {"nothing due", dueIn(kNever), 0.0},
        {"in the background", paused(), 0.0},
    };
    for (const Case& c : cases) {
        // A new pacer for each case, because catching up marks the time as counted and would leave
        // the next case nothing to return.
        FramePacer pacer(0.0);
        EXPECT_NEAR(pacer.catchUp(c.in, 0.4), c.step, 1e-9) << c.name;
    }
}

// Woken by input before the schedule, the time waited through is stepped at the input, and the
// movement the input starts steps from there at the frame interval: no time lost, none twice.
TEST(FramePacerCatchUp, ThenTheMovementKeepsThePaceFromTheInput) {
    FramePacer pacer(0.0);
    // Asking for a step before the schedule returns zero and leaves the 0.4 s uncounted, so the
    // catch-up after it can still return them.
    EXPECT_EQ(pacer.step(dueIn(1.0), 0.4), 0.0);
    EXPECT_NEAR(pacer.catchUp(dueIn(1.0), 0.4), 0.4, 1e-9);
    // The schedule now has 1.0 - 0.4 = 0.6 s left, and asking again at the same time must not
    // count the 0.4 s twice.
    EXPECT_EQ(pacer.catchUp(dueIn(0.6), 0.4), 0.0) << "taken as done";
    EXPECT_NEAR(pacer.waitTimeout(moving(), 0.4), f, 1e-9);
    EXPECT_NEAR(pacer.step(moving(), 0.4 + f), f, 1e-9);
}

TEST(FramePacerDraw, DrawsWhatChangedAndNothingInTheBackground) {
    struct Case {
        const char* name;
        FramePacer::Inputs in;
        bool redraw;
        bool dirty;
        bool draws;
    };
    // The background wins over both a redraw request and a changed screen; otherwise any one of
    // the request, the change or pictures in the making is enough.
    const Case cases[] = {
        {"nothing changed", dueIn(kNever), false, false, false},
        {"the screen changed", moving(), false, true, true},
        {"the window asked", dueIn(kNever), true, false, true},
        {"pictures in the making", preparing(kNever), false, false, true},
        {"in the background", paused(), true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::shouldDraw(c.in, c.redraw, c.dirty), c.draws) << c.name;
    }
}

}  // namespace
