// The solver's figures over numbered deals: verdicts, the winnable share, CPU time per deal on
// its own thread, positions, memory; and the time New Game would wait for the next winnable deal.
//
//   bench_solver_deals [--deals FIRST-LAST] [--threads N] [--pick-nodes N] [benchmark flags]
//
// Each deal is searched on one thread with the command's default budget (64 MiB, no node limit);
// N threads decide N deals at once, each timed by its own thread's CPU clock, so that other work on
// the machine slows the run but not the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "solve/deal_batch.h"
#include "solve/winnable_share.h"

namespace {

using klondike::solve::DealOutcome;
using klondike::solver::Verdict;

uint64_t gFirst = 1;
uint64_t gLast = 10000;
unsigned gThreads = 1;
// The budget of each try when New Game looks for the next winnable deal: a deal not won within it
// is passed over.
uint64_t gPickNodes = 20000;

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

std::vector<uint64_t> dealNumbers() {
    std::vector<uint64_t> numbers;
    for (uint64_t n = gFirst; n <= gLast; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

// Every deal decided: the counts, the share with its interval, and the spread of time, positions
// and memory.
void BM_DecideDeals(benchmark::State& state) {
    const bool drawThree = state.range(0) == 3;
    for (auto _ : state) {
        uint64_t counts[3] = {0, 0, 0};
        std::vector<double> ms;
        std::vector<double> nodes;
        std::vector<double> mebibytes;
        klondike::solve::decideDeals(
            dealNumbers(), drawThree, {}, gThreads, [&](const DealOutcome& outcome) {
                ++counts[static_cast<int>(outcome.result.verdict)];
                ms.push_back(outcome.cpuMilliseconds);
                nodes.push_back(static_cast<double>(outcome.result.nodes));
                mebibytes.push_back(static_cast<double>(outcome.result.peakBytes) / (1 << 20));
            });
        const uint64_t total = ms.size();
        const auto share =
            klondike::solve::winnableShare(counts[static_cast<int>(Verdict::Won)], total);
        const auto most = klondike::solve::winnableShare(
            counts[static_cast<int>(Verdict::Won)] + counts[static_cast<int>(Verdict::Undecided)],
            total);
        state.counters["won"] = static_cast<double>(counts[static_cast<int>(Verdict::Won)]);
        state.counters["lost"] = static_cast<double>(counts[static_cast<int>(Verdict::Lost)]);
        state.counters["undecided"] =
            static_cast<double>(counts[static_cast<int>(Verdict::Undecided)]);
        state.counters["share_%"] = 100 * share.share;
        state.counters["share_low_%"] = 100 * share.low;
        state.counters["share_high_%"] = 100 * most.high;
        state.counters["ms_median"] = percentile(ms, 0.5);
        state.counters["ms_p90"] = percentile(ms, 0.9);
        state.counters["ms_p99"] = percentile(ms, 0.99);
        state.counters["ms_max"] = percentile(ms, 1.0);
        state.counters["nodes_median"] = percentile(nodes, 0.5);
        state.counters["nodes_max"] = percentile(nodes, 1.0);
        state.counters["MiB_median"] = percentile(mebibytes, 0.5);
        state.counters["MiB_p99"] = percentile(mebibytes, 0.99);
        state.counters["MiB_max"] = percentile(mebibytes, 1.0);
    }
}

// New Game with winnable deals only: from each deal number, the deals after it are tried with a
// node budget each until one is won. The CPU time until then, over every starting number.
void BM_NextWinnableDeal(benchmark::State& state) {
    const bool drawThree = state.range(0) == 3;
    for (auto _ : state) {
        klondike::solver::SolveLimits limits;
        limits.maxNodes = gPickNodes;
        // Each deal once, then the waits put together from the tries: deal k's try costs the same
        // whichever start reaches it.
        std::vector<uint64_t> numbers = dealNumbers();
        for (uint64_t extra = 1; extra <= 64; ++extra) {
            numbers.push_back(gLast + extra);
        }
        std::vector<double> tryMs(numbers.size());
        std::vector<bool> won(numbers.size());
        size_t k = 0;
        klondike::solve::decideDeals(numbers, drawThree, limits, gThreads,
                                     [&](const DealOutcome& outcome) {
                                         tryMs[k] = outcome.cpuMilliseconds;
                                         won[k] = outcome.result.verdict == Verdict::Won;
                                         ++k;
                                     });
        std::vector<double> waits;
        std::vector<double> tries;
        for (size_t start = 0; start + 64 < numbers.size(); ++start) {
            double wait = 0;
            size_t at = start;
            for (; at < numbers.size(); ++at) {
                wait += tryMs[at];
                if (won[at]) {
                    break;
                }
            }
            waits.push_back(wait);
            tries.push_back(static_cast<double>(at - start + 1));
        }
        const double within100 = static_cast<double>(
            std::count_if(waits.begin(), waits.end(), [](double w) { return w <= 100.0; }));
        state.counters["ms_median"] = percentile(waits, 0.5);
        state.counters["ms_p99"] = percentile(waits, 0.99);
        state.counters["ms_max"] = percentile(waits, 1.0);
        state.counters["tries_max"] = percentile(tries, 1.0);
        state.counters["within_100ms_%"] = 100 * within100 / static_cast<double>(waits.size());
    }
}

BENCHMARK(BM_DecideDeals)->ArgName("draw")->Arg(3)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_NextWinnableDeal)
    ->ArgName("draw")
    ->Arg(3)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

bool readRange(const char* text) {
    char* end = nullptr;
    gFirst = std::strtoull(text, &end, 10);
    if (end == text || *end != '-') {
        return false;
    }
    const char* second = end + 1;
    gLast = std::strtoull(second, &end, 10);
    return end != second && *end == '\0' && gFirst >= 1 && gFirst <= gLast;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int k = 1; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        if (std::strcmp(argv[k], "--deals") == 0 && hasValue && readRange(argv[k + 1])) {
            ++k;
        } else if (std::strcmp(argv[k], "--threads") == 0 && hasValue &&
                   std::atoi(argv[k + 1]) > 0) {
            gThreads = static_cast<unsigned>(std::atoi(argv[++k]));
        } else if (std::strcmp(argv[k], "--pick-nodes") == 0 && hasValue &&
                   std::atoll(argv[k + 1]) > 0) {
            gPickNodes = static_cast<uint64_t>(std::atoll(argv[++k]));
        } else {
            std::fprintf(stderr,
                         "usage: bench_solver_deals [--deals FIRST-LAST] [--threads N] "
                         "[--pick-nodes N] [benchmark flags]\n");
            return 2;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
