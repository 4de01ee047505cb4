#pragma once

#include <cstdint>

#include "engine/background_work.h"
#include "game/scene/slice_runner.h"

namespace klondike {

// The next deal that the solver proves winnable, searched in the background for New Game under
// the winnable-deals option: from a deal number forward, each deal searched for at most
// kNodesPerDeal positions. The budget is counted in positions, not time, so that "the next
// winnable deal after N" is the same deal on every device and under any load.
class WinnableDeals {
  public:
    static constexpr uint64_t kNodesPerDeal = 20000;
    // Positions searched per slice: about a millisecond of a phone's frame in the page.
    static constexpr uint64_t kNodesPerSlice = 1000;
    // Deals tried before the search gives up (none of them won within the budget).
    static constexpr int kMaxTries = 200;

    explicit WinnableDeals(engine::BackgroundWork mode);

    // Searches from deal `from` on in this draw mode, stopping the search in hand.
    void search(uint64_t from, bool drawThree);
    // Drops the search and the deal it found.
    void clear();
    // One frame of the search.
    void step();
    // A search for this draw mode is running or has ended (found its deal, or given up).
    bool covers(bool drawThree) const;
    // The deal found for this draw mode, 0 when none was found in kMaxTries deals; a search still
    // running is finished first (on the worker, or here where there are no threads). What it found
    // is taken: the next search starts afresh.
    uint64_t take(bool drawThree);

  private:
    SliceRunner<uint64_t> runner_;
    bool searching_ = false;
    bool drawThree_ = true;
};

}  // namespace klondike
