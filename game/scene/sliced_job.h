#pragma once

#include <atomic>

namespace klondike {

// Work done a slice at a time, on whichever thread a SliceRunner runs it: a slice is a fixed
// amount of work (positions searched, not time), so that the work ends at the same slice
// everywhere. Outcome is a small value that can be compared.
template <class Outcome>
class SlicedJob {
  public:
    virtual ~SlicedJob() = default;

    // Does one slice of the work; true once the work has ended.
    virtual bool runSlice() = 0;
    // What the work has found so far.
    virtual Outcome outcome() const = 0;

    // Asks the work to stop at its next check (from any thread): it has been replaced.
    void stop() { stop_.store(true, std::memory_order_relaxed); }
    // The flag that stop() sets, for the searches the work runs.
    const std::atomic<bool>* stopFlag() const { return &stop_; }

  private:
    std::atomic<bool> stop_{false};
};

}  // namespace klondike
