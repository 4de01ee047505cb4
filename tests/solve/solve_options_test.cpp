/*
 * These tests drive parseSolveOptions with made-up command lines and look at the options or the
 * error text that come back. The parse helper builds the argument array that a main function would
 * receive, so the cases list only what a user types after the program name. An empty error string
 * means the line was accepted, and the tests check it before they read the options.
 */
#include "solve/solve_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klondike::solve {
namespace {

ParsedSolveOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "klondike-solve");
    // argv holds pointers into the strings of args, so the program name has to be inserted before
    // the first pointer is taken; a later insertion could move the strings.
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    // The closing null is part of the array but not of the count: argc comes from args.size().
    argv.push_back(nullptr);
    return parseSolveOptions(static_cast<int>(args.size()), argv.data());
}

TEST(SolveOptionsTest, ReadsModesThreadsBudgetsAndRanges) {
    const auto parsed = parse({"--draw", "1", "--threads", "6", "--nodes", "5000", "--memory", "32",
                               "--moves", "7", "10-12"});
    ASSERT_EQ(parsed.error, "");
    const SolveOptions& o = parsed.options;
    EXPECT_FALSE(o.drawThree);
    EXPECT_EQ(o.threads, 6u);
    EXPECT_EQ(o.maxNodes, 5000u);
    // --memory is given in MiB and kept in bytes: 32 << 20 is 33,554,432.
    EXPECT_EQ(o.maxBytes, size_t{32} << 20);
    EXPECT_TRUE(o.showMoves);
    ASSERT_EQ(o.deals.size(), 2u);
    EXPECT_EQ(o.deals[0].first, 7u);
    EXPECT_EQ(o.deals[0].last, 7u);
    EXPECT_EQ(o.deals[1].first, 10u);
    EXPECT_EQ(o.deals[1].last, 12u);
}

TEST(SolveOptionsTest, DefaultsToDrawThreeOnOneThreadInAPhonesMemory) {
    const auto parsed = parse({"1"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.drawThree);
    EXPECT_EQ(parsed.options.threads, 1u);
    EXPECT_EQ(parsed.options.maxNodes, 0u);
    EXPECT_EQ(parsed.options.maxBytes, size_t{64} << 20);
}

TEST(SolveOptionsTest, RefusesWhatItCannotRead) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--draw", "2", "1"},
        {"--threads", "0", "1"},
        {"--threads", "many", "1"},
        {"--memory", "0", "1"},
        {"--nodes", "-5", "1"},
        {"12-3"},
        {"1-"},
        {"deal"},
        {"--draw"},
        {"--colour", "1"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) {
            line += a + " ";
        }
        // The joined arguments are printed on failure, since the loop would not show otherwise
        // which case was accepted.
        EXPECT_NE(parse(args).error, "") << line;
    }
    EXPECT_TRUE(parse({"--help"}).help);
}

}  // namespace
}  // namespace klondike::solve
