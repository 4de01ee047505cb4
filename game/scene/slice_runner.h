#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/background_work.h"
#include "game/scene/sliced_job.h"

namespace klondike {

// Runs one sliced job at a time as the host's background work asks: a slice each frame on the
// calling thread, or on a worker thread of its own whose outcome the game takes at frames (as soon
// as it is ready, or in lockstep with the frames). Starting a job stops the one in hand. Every
// member but the worker's loop is called from the game's thread.
template <class Outcome>
class SliceRunner {
  public:
    using Job = SlicedJob<Outcome>;

    explicit SliceRunner(engine::BackgroundWork mode) : mode_(mode) {
        if (mode_ != engine::BackgroundWork::Slices) {
            worker_ = std::thread([this] { work(); });
        }
    }
    ~SliceRunner() {
        if (worker_.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                quit_ = true;
                if (job_) {
                    job_->stop();
                }
            }
            wake_.notify_all();
            worker_.join();
        }
    }
    SliceRunner(const SliceRunner&) = delete;
    SliceRunner& operator=(const SliceRunner&) = delete;

    // Stops the job in hand and starts this one; the outcome shown is Outcome{} until its first
    // slice is taken.
    void start(std::unique_ptr<Job> job) { replace(std::shared_ptr<Job>(std::move(job))); }
    // Stops the job in hand; the outcome shown goes back to Outcome{}.
    void clear() { replace(nullptr); }

    // One frame of the game, counted from the job's start: runs a slice here (Slices), takes the
    // outcome as of this frame's slice, waiting for the worker if it is behind (Lockstep), or the
    // latest outcome (Threads).
    void frame() {
        if (!job_) {
            return;
        }
        if (mode_ == engine::BackgroundWork::Slices) {
            if (!ended_) {
                ended_ = job_->runSlice();
                shown_ = job_->outcome();
            }
            return;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        if (mode_ == engine::BackgroundWork::Threads) {
            if (!changes_.empty()) {
                shown_ = changes_.back().second;
                changes_.clear();
            }
            ended_ = workerEnded_;
            return;
        }
        ++frames_;
        progress_.wait(lock, [this] { return workerEnded_ || slicesRun_ >= frames_; });
        while (!changes_.empty() && changes_.front().first <= frames_) {
            shown_ = changes_.front().second;
            changes_.pop_front();
        }
        ended_ = workerEnded_ && slicesRun_ <= frames_;
    }

    // Takes the job's end now: its remaining slices run here (Slices), or the worker's end is
    // waited for; the final outcome is shown.
    void finish() {
        if (!job_ || ended_) {
            return;
        }
        if (mode_ == engine::BackgroundWork::Slices) {
            while (!ended_) {
                ended_ = job_->runSlice();
            }
            shown_ = job_->outcome();
            return;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        progress_.wait(lock, [this] { return workerEnded_; });
        if (!changes_.empty()) {
            shown_ = changes_.back().second;
            changes_.clear();
        }
        ended_ = true;
    }

    // The outcome as the last frame took it.
    const Outcome& outcome() const { return shown_; }
    // A job is in hand.
    bool busy() const { return job_ != nullptr && !ended_; }
    // The job in hand had ended as of the last frame.
    bool ended() const { return job_ != nullptr && ended_; }

  private:
    void replace(std::shared_ptr<Job> job) {
        if (job_) {
            job_->stop();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = job;
            workerJob_ = std::move(job);
            ++generation_;
            slicesRun_ = 0;
            frames_ = 0;
            workerEnded_ = false;
            changes_.clear();
        }
        shown_ = Outcome{};
        ended_ = false;
        wake_.notify_all();
    }

    // The worker: slices of the job in hand until it ends, each outcome that differs from the last
    // kept with the number of its slice.
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        Outcome last{};
        uint64_t lastGeneration = 0;
        for (;;) {
            wake_.wait(lock, [this] { return quit_ || (workerJob_ && !workerEnded_); });
            if (quit_) {
                return;
            }
            std::shared_ptr<Job> job = workerJob_;
            const uint64_t generation = generation_;
            if (generation != lastGeneration) {
                last = Outcome{};
                lastGeneration = generation;
            }
            lock.unlock();
            const bool ended = job->runSlice();
            Outcome now = job->outcome();
            lock.lock();
            if (generation != generation_) {
                continue;  // replaced while the slice ran
            }
            ++slicesRun_;
            workerEnded_ = ended;
            if (!(now == last)) {
                changes_.emplace_back(slicesRun_, now);
                last = std::move(now);
            }
            progress_.notify_all();
            if (ended) {
                workerJob_.reset();
            }
        }
    }

    const engine::BackgroundWork mode_;
    // The game's side: the job in hand, what the last frame took of it.
    std::shared_ptr<Job> job_;
    Outcome shown_{};
    bool ended_ = false;
    uint64_t frames_ = 0;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable progress_;
    std::shared_ptr<Job> workerJob_;
    uint64_t generation_ = 0;
    uint64_t slicesRun_ = 0;
    bool workerEnded_ = false;
    bool quit_ = false;
    std::deque<std::pair<uint64_t, Outcome>> changes_;
    std::thread worker_;
};

}  // namespace klondike
