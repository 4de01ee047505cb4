// The background work's runner in its three modes, with jobs whose slices are counted.
#include "game/scene/slice_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace klondike::testing {
namespace {

using engine::BackgroundWork;

// A job of `length` slices whose outcome is the number of slices run, in steps of three.
class CountingJob : public SlicedJob<int> {
  public:
    explicit CountingJob(int length, int base = 0) : length_(length), base_(base) {}
    bool runSlice() override { return ++run_ >= length_; }
    int outcome() const override { return base_ + run_ / 3; }

  private:
    int length_;
    int base_;
    int run_ = 0;
};

// A job whose first slice lasts until it is stopped.
class StubbornJob : public SlicedJob<int> {
  public:
    bool runSlice() override {
        while (!stopFlag()->load()) {
            std::this_thread::yield();
        }
        stopped_ = true;
        return true;
    }
    int outcome() const override { return stopped_ ? -1 : 0; }

  private:
    bool stopped_ = false;
};

// Outcomes frame by frame until the runner says the job ended (at most `limit` frames).
std::vector<int> outcomesByFrame(SliceRunner<int>& runner, int limit) {
    std::vector<int> seen;
    for (int k = 0; k < limit && !runner.ended(); ++k) {
        runner.frame();
        seen.push_back(runner.outcome());
    }
    return seen;
}

TEST(SliceRunnerTest, LockstepShowsEachOutcomeAtTheFrameThatSlicesShowIt) {
    SliceRunner<int> slices(BackgroundWork::Slices);
    SliceRunner<int> lockstep(BackgroundWork::Lockstep);
    slices.start(std::make_unique<CountingJob>(10));
    lockstep.start(std::make_unique<CountingJob>(10));
    const std::vector<int> expected = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
    EXPECT_EQ(outcomesByFrame(slices, 100), expected);
    EXPECT_EQ(outcomesByFrame(lockstep, 100), expected);
    EXPECT_TRUE(lockstep.ended());
    EXPECT_FALSE(lockstep.busy());
}

TEST(SliceRunnerTest, LockstepWhoseWorkerRanAheadStillWaitsForTheFrames) {
    SliceRunner<int> lockstep(BackgroundWork::Lockstep);
    lockstep.start(std::make_unique<CountingJob>(9));
    // Time for the worker to end the whole job before the first frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    lockstep.frame();
    EXPECT_EQ(lockstep.outcome(), 0);
    EXPECT_TRUE(lockstep.busy());
    const std::vector<int> rest = outcomesByFrame(lockstep, 100);
    EXPECT_EQ(rest, (std::vector<int>{0, 1, 1, 1, 2, 2, 2, 3}));
}

TEST(SliceRunnerTest, ThreadsShowTheFinalOutcomeOnceTheWorkerHasIt) {
    SliceRunner<int> threads(BackgroundWork::Threads);
    threads.start(std::make_unique<CountingJob>(30));
    // Generous: the worker has all the time it needs on a loaded machine.
    for (int k = 0; k < 60000 && !threads.ended(); ++k) {
        threads.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(threads.ended());
    EXPECT_EQ(threads.outcome(), 10);
}

TEST(SliceRunnerTest, ANewJobStopsTheOneInHandAndOnlyItsOwnOutcomesShow) {
    for (BackgroundWork mode : {BackgroundWork::Threads, BackgroundWork::Lockstep}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SliceRunner<int> runner(mode);
        runner.start(std::make_unique<StubbornJob>());
        // The stubborn slice holds the worker until the next start stops it.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runner.start(std::make_unique<CountingJob>(6, 100));
        EXPECT_EQ(runner.outcome(), 0) << "nothing of the new job yet";
        std::vector<int> seen;
        for (int k = 0; k < 60000 && !runner.ended(); ++k) {
            runner.frame();
            seen.push_back(runner.outcome());
            if (mode == BackgroundWork::Threads) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ASSERT_TRUE(runner.ended());
        EXPECT_EQ(runner.outcome(), 102);
        for (int outcome : seen) {
            EXPECT_TRUE(outcome == 0 || outcome >= 100) << "the stopped job's " << outcome;
        }
    }
}

TEST(SliceRunnerTest, FinishTakesTheJobsEndAtOnceInEveryMode) {
    for (BackgroundWork mode :
         {BackgroundWork::Slices, BackgroundWork::Threads, BackgroundWork::Lockstep}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SliceRunner<int> runner(mode);
        runner.start(std::make_unique<CountingJob>(30));
        runner.frame();
        runner.finish();
        EXPECT_TRUE(runner.ended());
        EXPECT_EQ(runner.outcome(), 10);
    }
}

TEST(SliceRunnerTest, ClearDropsTheJobAndItsOutcome) {
    for (BackgroundWork mode :
         {BackgroundWork::Slices, BackgroundWork::Threads, BackgroundWork::Lockstep}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SliceRunner<int> runner(mode);
        runner.start(std::make_unique<CountingJob>(1000000));
        for (int k = 0; k < 5; ++k) {
            runner.frame();
        }
        runner.clear();
        EXPECT_FALSE(runner.busy());
        EXPECT_FALSE(runner.ended());
        runner.frame();
        EXPECT_EQ(runner.outcome(), 0);
    }
}

}  // namespace
}  // namespace klondike::testing
