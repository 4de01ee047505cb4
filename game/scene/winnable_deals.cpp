/*
 * Looks through consecutive deal numbers for one the solver wins, a slice of work at a time.
 * search() hands a job to the runner, step() takes its progress, and take() waits for the end,
 * returns the number and drops the search. Whether a result may be used depends on a search being
 * in hand and on its draw mode.
 */
#include "game/scene/winnable_deals.h"

#include <memory>

#include "game/solver/deal_number.h"
#include "game/solver/solver.h"
#include "game/solver/solver_position.h"

namespace klondike {

namespace {

// Deals from a number on, each searched in slices until one is won: its outcome is the number of
// that deal (0 while none is, and when the search gives up).
class WinnableDealJob : public SlicedJob<uint64_t> {
  public:
    WinnableDealJob(uint64_t from, bool drawThree) : next_(from), drawThree_(drawThree) {}

    bool runSlice() override {
        if (!solver_) {
            if (tries_ == WinnableDeals::kMaxTries) {
                return true;
            }
            ++tries_;
            // Starting from 50, the 200 tries cover deals 50 to 249.
            number_ = next_++;
            solver::SolveLimits limits;
            limits.maxNodes = WinnableDeals::kNodesPerDeal;
            limits.stop = stopFlag();
            solver_ = std::make_unique<solver::Solver>(drawThree_, limits);
            solver_->begin(solver::SolverPosition::fromDeal(dealPictures(number_)));
        }
        if (!solver_->done() && !solver_->run(WinnableDeals::kNodesPerSlice)) {
            return false;
        }
        const bool won = solver_->result().verdict == solver::Verdict::Won;
        // Without a solver, the next slice begins the next deal.
        solver_.reset();
        if (won) {
            found_ = number_;
        }
        // A stopped search can end without a win too, so the flag is checked to keep the job from
        // going on to another deal.
        return won || stopFlag()->load(std::memory_order_relaxed);
    }
    uint64_t outcome() const override { return found_; }

  private:
    uint64_t next_;
    bool drawThree_;
    std::unique_ptr<solver::Solver> solver_;
    uint64_t number_ = 0;
    uint64_t found_ = 0;
    int tries_ = 0;
};

}  // namespace

WinnableDeals::WinnableDeals(engine::BackgroundWork mode) : runner_(mode) {}

void WinnableDeals::search(uint64_t from, bool drawThree) {
    runner_.start(std::make_unique<WinnableDealJob>(from, drawThree));
    searching_ = true;
    drawThree_ = drawThree;
}

void WinnableDeals::clear() {
    if (searching_) {
        runner_.clear();
        searching_ = false;
    }
}

void WinnableDeals::step() {
    if (searching_) {
        runner_.frame();
    }
}

bool WinnableDeals::covers(bool drawThree) const {
    return searching_ && drawThree_ == drawThree;
}

uint64_t WinnableDeals::take(bool drawThree) {
    if (!covers(drawThree)) {
        return 0;
    }
    runner_.finish();
    // Read before clear(), which sets the runner's outcome back to 0.
    const uint64_t number = runner_.outcome();
    clear();
    return number;
}

}  // namespace klondike
