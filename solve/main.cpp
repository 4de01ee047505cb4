// klondike-solve: decides numbered deals, one line per deal and a summary.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "solve/deal_batch.h"
#include "solve/solve_options.h"
#include "solve/winnable_share.h"

namespace {

using klondike::solve::DealOutcome;
using klondike::solver::Verdict;

// Deals asked for in one run beyond this are taken for a typing mistake.
constexpr uint64_t kMaxDeals = 100000000;

const char* verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Won:
            return "won";
        case Verdict::Lost:
            return "lost";
        case Verdict::Undecided:
            break;
    }
    return "undecided";
}

double percent(double share) {
    return 100.0 * share;
}

}  // namespace

// Expands the ranges into one flat list, since decideDeals takes single numbers and reports in
// list order. Bad arguments and too many deals end with status 2 before any search starts; lost or
// undecided deals still end with 0. A deal named twice is decided and counted twice.
int main(int argc, char** argv) {
    const auto parsed = klondike::solve::parseSolveOptions(argc, argv);
    if (parsed.help) {
        std::fputs(klondike::solve::solveUsage().c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "klondike-solve: %s\n%s", parsed.error.c_str(),
                     klondike::solve::solveUsage().c_str());
        return 2;
    }
    const auto& options = parsed.options;
    std::vector<uint64_t> numbers;
    for (const auto& range : options.deals) {
        // A range holds last - first + 1 deals, so >= refuses just those that would pass the
        // limit: 1-100000000 alone differs by 99999999 and is accepted. Comparing the difference
        // avoids the overflow that adding 1 could cause for the full 64-bit range.
        if (range.last - range.first >= kMaxDeals - numbers.size()) {
            std::fprintf(stderr, "klondike-solve: more than %" PRIu64 " deals asked for\n",
                         kMaxDeals);
            return 2;
        }
        // The end is tested after the push, not in the loop head: with last at the largest
        // uint64_t, n <= last would hold forever.
        for (uint64_t n = range.first;; ++n) {
            numbers.push_back(n);
            if (n == range.last) {
                break;
            }
        }
    }

    klondike::solver::SolveLimits limits;
    limits.maxNodes = options.maxNodes;
    limits.maxBytes = options.maxBytes;
    // Indexed by the verdict's integer value, so the verdicts must stay within 0 to 2.
    uint64_t counts[3] = {0, 0, 0};
    std::printf("%-20s %-9s %10s %10s %6s\n", "deal", "verdict", "ms", "states", "moves");
    // The callback runs on this thread, so the counts and the output need no lock.
    klondike::solve::decideDeals(
        numbers, options.drawThree, limits, options.threads, [&](const DealOutcome& outcome) {
            const auto& result = outcome.result;
            ++counts[static_cast<int>(result.verdict)];
            std::printf("%-20" PRIu64 " %-9s %10.2f %10" PRIu64 " %6d\n", outcome.number,
                        verdictName(result.verdict), outcome.cpuMilliseconds, result.nodes,
                        result.steps());
            if (options.showMoves && result.verdict == Verdict::Won) {
                std::string line;
                for (const auto& move : result.moves) {
                    line += (line.empty() ? "  " : ", ") + move.text();
                }
                std::printf("%s\n", line.c_str());
            }
            // Flushed per deal, so a reader on a pipe sees each result as soon as it is reported.
            std::fflush(stdout);
        });

    const uint64_t won = counts[static_cast<int>(Verdict::Won)];
    const uint64_t lost = counts[static_cast<int>(Verdict::Lost)];
    const uint64_t undecided = counts[static_cast<int>(Verdict::Undecided)];
    const uint64_t total = numbers.size();
    std::printf("%" PRIu64 " deals, draw %s: %" PRIu64 " won, %" PRIu64 " lost, %" PRIu64
                " undecided\n",
                total, options.drawThree ? "three" : "one", won, lost, undecided);
    // Only proven wins count here, so with undecided deals this is the lower bound of the share.
    const auto share = klondike::solve::winnableShare(won, total);
    if (undecided == 0) {
        std::printf("winnable: %.3f %% (95 %% interval %.3f %% to %.3f %%)\n", percent(share.share),
                    percent(share.low), percent(share.high));
    } else {
        // The undecided deals counted lost, then won.
        const auto most = klondike::solve::winnableShare(won + undecided, total);
        // With 80 won and 10 undecided of 100, the share runs from 80 % to 90 %; the interval
        // takes its low end from the first and its high end from the second.
        std::printf("winnable: %.3f %% to %.3f %% (95 %% interval %.3f %% to %.3f %%)\n",
                    percent(share.share), percent(most.share), percent(share.low),
                    percent(most.high));
    }
    return 0;
}
