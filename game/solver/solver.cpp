/*
 * Runs the search on an explicit stack instead of by recursion, so that run() can pause between
 * positions and resume later. begin() resets the state and stacks the root; run() tries the top
 * frame's next move and stacks the resulting position if the table has not seen it. The frames
 * share moves_, where each owns a slice, and path_, which is cut back before each move is tried.
 * Every verdict goes through finish(), which fills the result and releases the search's memory.
 */
#include "game/solver/solver.h"

#include <algorithm>
#include <cstdint>

#include "game/solver/frozen_cards.h"
#include "game/solver/solver_rules.h"

namespace klondike::solver {

namespace {

// How often the search looks at the stop flag and its byte budget.
constexpr uint64_t kCheckEvery = 1024;

// The table's share of the byte budget; the rest is for the search's path and its moves.
size_t tableBytes(size_t maxBytes) {
    return maxBytes - maxBytes / 16;
}

}  // namespace

int SolveResult::steps() const {
    int total = 0;
    for (const SolverMove& move : moves) {
        total += move.steps();
    }
    return total;
}

Solver::Solver(bool drawThree, SolveLimits limits)
    : drawThree_(drawThree), limits_(limits), seen_(tableBytes(limits.maxBytes)) {}

size_t Solver::bytesInUse() const {
    // Capacities, not sizes: a vector that has shrunk still holds its memory.
    return seen_.bytes() + stack_.capacity() * sizeof(Frame) +
           (moves_.capacity() + path_.capacity()) * sizeof(SolverMove);
}

SolveResult Solver::solve(const SolverPosition& start) {
    begin(start);
    run(0);
    return result_;
}

bool Solver::finish(Verdict verdict) {
    result_.verdict = verdict;
    // Measured before the memory goes; peakBytes_ alone has only run()'s periodic samples.
    result_.peakBytes = std::max({peakBytes_, bytesInUse(), seen_.peakBytes()});
    if (verdict == Verdict::Won) {
        result_.moves = path_;
    }
    // What the search held is let go, but for the smallest table.
    seen_.clear();
    // Swapping with an empty vector releases the storage that clear() would keep.
    std::vector<Frame>().swap(stack_);
    std::vector<SolverMove>().swap(moves_);
    done_ = true;
    return true;
}

void Solver::begin(const SolverPosition& start) {
    result_ = SolveResult();
    seen_.clear();
    stack_.clear();
    moves_.clear();
    path_.clear();
    peakBytes_ = 0;
    done_ = false;

    SolverPosition root = start;
    // These moves open path_, so a solution starts from the position given, not from the root.
    playSafeMoves(root, drawThree_, path_);
    if (root.won()) {
        finish(Verdict::Won);
        return;
    }
    result_.nodes = 1;
    // Buried cards that nothing can free decide the position without a search.
    if (frozenCards(root) != 0) {
        finish(Verdict::Lost);
        return;
    }
    seen_.insert(positionKey(root, drawThree_));
    // The first slice starts at 0 because moves_ is still empty; its end is known once the moves
    // are generated.
    stack_.push_back({root, 0, 0, 0, static_cast<uint32_t>(path_.size())});
    generateMoves(root, drawThree_, moves_);
    stack_.back().endMove = static_cast<uint32_t>(moves_.size());
}

bool Solver::run(uint64_t nodes) {
    if (done_) {
        return true;
    }
    const uint64_t until = nodes == 0 ? UINT64_MAX : result_.nodes + nodes;
    while (!stack_.empty()) {
        // Checked before a move is taken, so a pause skips nothing.
        if (result_.nodes >= until) {
            return false;
        }
        Frame& frame = stack_.back();
        if (frame.nextMove == frame.endMove) {
            // The finished frame's slice is the last in moves_, so cutting at its start leaves the
            // parents' slices whole.
            moves_.resize(frame.firstMove);
            stack_.pop_back();
            continue;
        }
        // A copy, since generateMoves() below may reallocate moves_.
        const SolverMove move = moves_[frame.nextMove++];
        SolverPosition next = frame.position;
        // Drops the previously tried move and the safe moves that followed it.
        path_.resize(frame.pathLength);
        path_.push_back(move);
        applyMove(next, move);
        playSafeMoves(next, drawThree_, path_);
        if (next.won()) {
            return finish(Verdict::Won);
        }
        const StateTable::Insert added = seen_.insert(positionKey(next, drawThree_));
        // Positions on the current path are in the table too, so this also breaks cycles.
        if (added == StateTable::Insert::Present) {
            continue;
        }
        if (added == StateTable::Insert::Full) {
            return finish(Verdict::Undecided);
        }
        ++result_.nodes;
        if (limits_.maxNodes != 0 && result_.nodes >= limits_.maxNodes) {
            return finish(Verdict::Undecided);
        }
        if (result_.nodes % kCheckEvery == 0) {
            peakBytes_ = std::max(peakBytes_, bytesInUse());
            if (peakBytes_ > limits_.maxBytes) {
                return finish(Verdict::Undecided);
            }
            if (limits_.stop != nullptr && limits_.stop->load(std::memory_order_relaxed)) {
                result_.stopped = true;
                return finish(Verdict::Undecided);
            }
        }
        const auto first = static_cast<uint32_t>(moves_.size());
        generateMoves(next, drawThree_, moves_);
        stack_.push_back({next, first, first, static_cast<uint32_t>(moves_.size()),
                          static_cast<uint32_t>(path_.size())});
    }
    return finish(Verdict::Lost);
}

}  // namespace klondike::solver
