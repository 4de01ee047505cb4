// The built klondike-solve, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "solve/deal_batch.h"

namespace klondike::solve {
namespace {

// What one run left behind: its exit code and its standard output cut into lines. The code stays
// -1 when the pipe could not be opened or the program did not exit by itself.
struct ProgramRun {
    int code = -1;
    std::vector<std::string> lines;
};

// Runs the program through the shell, which splits args at spaces, and drops its error output so
// that only standard output is compared.
ProgramRun run(const std::string& args) {
    ProgramRun result;
    const std::string command = std::string(KLONDIKE_SOLVE_PROGRAM) + " " + args + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
        return result;
    }
    std::string text;
    char buffer[4096];
    // Reads to the end of the output before pclose, which waits for the child; closing the pipe
    // early could break the program's writes and change its exit code.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) {
        text.append(buffer, n);
    }
    const int status = pclose(out);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.lines.push_back(line);
    }
    return result;
}

// Splits at runs of white space, so the tests do not depend on how the columns are padded.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

TEST(SolveProgramTest, OneLinePerDealInOrderThenTheSummary) {
    const ProgramRun r = run("--threads 3 --nodes 100000 1-4 14");
    ASSERT_EQ(r.code, 0);
    // One header, five deals (1 to 4 and 14) and two summary lines.
    ASSERT_EQ(r.lines.size(), 1u + 5u + 2u);
    EXPECT_EQ(words(r.lines[0]),
              (std::vector<std::string>{"deal", "verdict", "ms", "states", "moves"}));
    const std::vector<std::string> numbers = {"1", "2", "3", "4", "14"};
    const std::vector<std::string> verdicts = {"won", "won", "won", "won", "lost"};
    for (size_t k = 0; k < numbers.size(); ++k) {
        const auto w = words(r.lines[1 + k]);
        ASSERT_EQ(w.size(), 5u) << r.lines[1 + k];
        EXPECT_EQ(w[0], numbers[k]);
        EXPECT_EQ(w[1], verdicts[k]) << "deal " << numbers[k];
        EXPECT_GT(std::stoll(w[3]), 0) << r.lines[1 + k];
        // The moves column must be above zero for a won deal and not above zero for a lost one.
        EXPECT_EQ(std::stoi(w[4]) > 0, verdicts[k] == "won") << r.lines[1 + k];
    }
    EXPECT_EQ(r.lines[6], "5 deals, draw three: 4 won, 1 lost, 0 undecided");
    // 4 of 5 is 80 %; with so few deals the interval around it is wide.
    EXPECT_EQ(r.lines[7], "winnable: 80.000 % (95 % interval 37.553 % to 96.378 %)");
}

TEST(SolveProgramTest, UndecidedDealsWidenTheShareToARange) {
    // A budget of 1000 nodes leaves deal 5 open but is enough for deal 1. Deal 5 is asked for
    // first, so its line comes first too.
    const ProgramRun r = run("--nodes 1000 5 1");
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_EQ(words(r.lines[1])[1], "undecided");
    EXPECT_EQ(r.lines[3], "2 deals, draw three: 1 won, 0 lost, 1 undecided");
    // Counting the undecided deal as lost gives 1 of 2, as won 2 of 2. rfind with position 0
    // matches only at the start of the line, so the text after the range is left open.
    EXPECT_EQ(r.lines[4].rfind("winnable: 50.000 % to 100.000 %", 0), 0u) << r.lines[4];
}

TEST(SolveProgramTest, MovesFollowAWonDeal) {
    const ProgramRun r = run("--draw 1 --moves 1");
    ASSERT_EQ(r.code, 0);
    ASSERT_GE(r.lines.size(), 3u);
    EXPECT_EQ(words(r.lines[1])[1], "won");
    EXPECT_NE(r.lines[2].find("→f"), std::string::npos) << r.lines[2];
}

TEST(SolveProgramTest, ArgumentsItCannotReadExitWithTwo) {
    for (const char* args : {"", "--draw 2 1", "5-1", "--threads 0 1"}) {
        EXPECT_EQ(run(args).code, 2) << args;
    }
    EXPECT_EQ(run("--help").code, 0);
}

// The numbers are unsorted so that sorting the results would be noticed. Comparing the node counts
// as well shows that the search of a deal does not depend on how many threads share the batch.
TEST(DealBatchTest, ManyThreadsReportTheSameOutcomesInTheSameOrderAsOne) {
    const std::vector<uint64_t> numbers = {9, 2, 14, 7, 1, 12};
    solver::SolveLimits limits;
    limits.maxNodes = 20000;
    auto decide = [&](unsigned threads) {
        std::vector<std::pair<uint64_t, uint64_t>> seen;  // number, positions
        decideDeals(numbers, true, limits, threads, [&](const DealOutcome& outcome) {
            seen.emplace_back(outcome.number, outcome.result.nodes);
        });
        return seen;
    };
    const auto one = decide(1);
    ASSERT_EQ(one.size(), numbers.size());
    for (size_t k = 0; k < numbers.size(); ++k) {
        EXPECT_EQ(one[k].first, numbers[k]);
    }
    EXPECT_EQ(decide(4), one);
}

}  // namespace
}  // namespace klondike::solve
