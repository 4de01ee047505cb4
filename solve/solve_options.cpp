/*
 * Turns the command line into SolveOptions, or into a help request or one error message.
 * getopt_long handles the options first; what is left is read as deal numbers and ranges. Parsing
 * stops at the first problem, and the caller does the printing, so nothing is written here.
 */
#include "solve/solve_options.h"

#include <getopt.h>

#include <charconv>
#include <string_view>

namespace klondike::solve {

namespace {

// The most threads and the largest search asked for before it is taken for a typing mistake.
constexpr unsigned kMaxThreads = 1024;
// 2^20 MiB is 2^40 bytes, which keeps the later shift to bytes within a 64-bit size_t.
constexpr uint64_t kMaxMebibytes = uint64_t{1} << 20;

// Accepts plain decimal digits only. Signs, spaces and values beyond 64 bits fail in from_chars,
// and the end check refuses trailing text such as "12x". That case has already written 12 to out,
// so out counts only when the result is true.
bool parseNumber(std::string_view text, uint64_t& out) {
    if (text.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "5" gives 5 to 5 and "5-9" gives 5 to 9. "9-5" fails the order check, "-5" has an empty first
// half, and "1-2-3" fails because "2-3" is not one number. The callers rely on first <= last.
bool parseRange(std::string_view text, DealRange& range) {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        if (!parseNumber(text, range.first)) {
            return false;
        }
        range.last = range.first;
        return true;
    }
    return parseNumber(text.substr(0, dash), range.first) &&
           parseNumber(text.substr(dash + 1), range.last) && range.first <= range.last;
}

}  // namespace

// The defaults named here repeat the initial values in SolveOptions and must change with them. The
// text holds bare percent signs, so it must be printed as data, not used as a format string.
std::string solveUsage() {
    return "Usage: klondike-solve [OPTION]... DEAL|FIRST-LAST...\n"
           "Decides whether numbered Klondike deals can be won, every card known.\n"
           "\n"
           "  --draw 1|3      cards turned per tap on the stock (default 3)\n"
           "  --threads N     deals decided at once (default 1)\n"
           "  --nodes N       positions searched per deal before it is left undecided\n"
           "                  (default: no limit but memory)\n"
           "  --memory MIB    memory per search (default 64)\n"
           "  --moves         print each won deal's moves on the line after it\n"
           "  --help          this text\n"
           "\n"
           "Prints one line per deal (number, verdict, milliseconds of CPU time, positions\n"
           "searched, moves of the win) and a summary with the winnable share and its 95 %\n"
           "interval. Exit status 0, or 2 for arguments it cannot read.\n";
}

ParsedSolveOptions parseSolveOptions(int argc, char** argv) {
    enum { kDraw = 1, kThreads, kNodes, kMemory, kMoves, kHelp };
    static const option longOptions[] = {
        {"draw", required_argument, nullptr, kDraw},
        {"threads", required_argument, nullptr, kThreads},
        {"nodes", required_argument, nullptr, kNodes},
        {"memory", required_argument, nullptr, kMemory},
        {"moves", no_argument, nullptr, kMoves},
        {"help", no_argument, nullptr, kHelp},
        {nullptr, 0, nullptr, 0},
    };
    ParsedSolveOptions parsed;
    SolveOptions& options = parsed.options;
    // getopt keeps its position in globals; 0 makes it start afresh, so the function can be called
    // more than once in a process.
    optind = 0;
    // Silences getopt's own messages, as errors go back through parsed.error.
    opterr = 0;
    int code = 0;
    // The "+" stops at the first argument that is not an option, so options must come before the
    // deals: in "5 --moves", the second word is read as a range and refused.
    while ((code = getopt_long(argc, argv, "+", longOptions, nullptr)) != -1) {
        // optarg is null for options without a value, and a std::string must not be built from
        // null.
        const std::string value = optarg != nullptr ? optarg : "";
        uint64_t number = 0;
        switch (code) {
            case kDraw:
                if (value != "1" && value != "3") {
                    parsed.error = "--draw takes 1 or 3, not '" + value + "'";
                    return parsed;
                }
                options.drawThree = value == "3";
                break;
            case kThreads:
                if (!parseNumber(value, number) || number == 0 || number > kMaxThreads) {
                    parsed.error = "--threads takes a number from 1 to " +
                                   std::to_string(kMaxThreads) + ", not '" + value + "'";
                    return parsed;
                }
                options.threads = static_cast<unsigned>(number);
                break;
            case kNodes:
                // 0 is accepted here, unlike for threads and memory, because it stands for no
                // limit.
                if (!parseNumber(value, number)) {
                    parsed.error = "--nodes takes a number, not '" + value + "'";
                    return parsed;
                }
                options.maxNodes = number;
                break;
            case kMemory:
                if (!parseNumber(value, number) || number == 0 || number > kMaxMebibytes) {
                    parsed.error = "--memory takes mebibytes from 1 to " +
                                   std::to_string(kMaxMebibytes) + ", not '" + value + "'";
                    return parsed;
                }
                options.maxBytes = static_cast<size_t>(number) << 20;
                break;
            case kMoves:
                options.showMoves = true;
                break;
            case kHelp:
                // Returns before the check for deals, so --help works alone; a bad option ahead of
                // it is still reported as an error.
                parsed.help = true;
                return parsed;
            default:
                parsed.error =
                    std::string("unknown option or missing value: '") + argv[optind - 1] + "'";
                return parsed;
        }
    }
    for (int k = optind; k < argc; ++k) {
        DealRange range;
        if (!parseRange(argv[k], range)) {
            parsed.error = std::string("not a deal number or FIRST-LAST range: '") + argv[k] + "'";
            return parsed;
        }
        options.deals.push_back(range);
    }
    if (options.deals.empty()) {
        parsed.error = "no deal given";
    }
    return parsed;
}

}  // namespace klondike::solve
