#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace klondike::solve {

// A range of deal numbers, both ends included.
struct DealRange {
    uint64_t first = 1;
    uint64_t last = 1;
};

// What klondike-solve was asked.
struct SolveOptions {
    bool drawThree = true;               // --draw 3 (default) or --draw 1
    unsigned threads = 1;                // --threads N
    uint64_t maxNodes = 0;               // --nodes N, 0 for no limit
    size_t maxBytes = size_t{64} << 20;  // --memory MIB, per search
    bool showMoves = false;              // --moves: each won deal's moves on the next line
    std::vector<DealRange> deals;        // DEAL or FIRST-LAST, in the order given
};

struct ParsedSolveOptions {
    SolveOptions options;
    bool help = false;
    std::string error;  // empty when the arguments were understood
};

ParsedSolveOptions parseSolveOptions(int argc, char** argv);
std::string solveUsage();

}  // namespace klondike::solve
