/*
 * Decides many deals in parallel while reporting them in the order asked. Workers draw places in
 * the list from a shared atomic counter and put outcomes in a map under the mutex; the calling
 * thread takes them out by rising place. If place 1 finishes before place 0, it stays in the map
 * until 0 has been reported.
 */
#include "solve/deal_batch.h"

#include <time.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "game/solver/deal_number.h"

namespace klondike::solve {

namespace {

// Counts only the calling thread's CPU time, so both readings of one measurement must come from
// the same thread.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

DealOutcome decideDeal(solver::Solver& search, uint64_t number) {
    DealOutcome outcome;
    outcome.number = number;
    const double start = threadCpuMilliseconds();
    outcome.result = search.solve(solver::SolverPosition::fromDeal(dealPictures(number)));
    outcome.cpuMilliseconds = threadCpuMilliseconds() - start;
    return outcome;
}

void decideDeals(const std::vector<uint64_t>& numbers, bool drawThree,
                 const solver::SolveLimits& limits, unsigned threads,
                 const std::function<void(const DealOutcome&)>& report) {
    std::mutex mutex;
    std::condition_variable ready;
    // Outcomes decided but not yet reported, by their place in `numbers`.
    std::map<size_t, DealOutcome> waiting;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // One solver per worker, reused for each deal it takes, so no search state is shared
        // between threads.
        solver::Solver search(drawThree, limits);
        for (size_t k = next++; k < numbers.size(); k = next++) {
            DealOutcome outcome = decideDeal(search, numbers[k]);
            const std::lock_guard<std::mutex> lock(mutex);
            waiting.emplace(k, std::move(outcome));
            ready.notify_one();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back(work);
    }
    for (size_t k = 0; k < numbers.size(); ++k) {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait(lock, [&] { return waiting.count(k) > 0; });
        DealOutcome outcome = std::move(waiting.at(k));
        waiting.erase(k);
        // Released before the report, so workers can store outcomes while the callback prints.
        lock.unlock();
        report(outcome);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

}  // namespace klondike::solve
