#include "game/solver/solver.h"

#include <algorithm>

#include "game/solver/solver_rules.h"

namespace klondike::solver {

namespace {

// How often the search looks at the stop flag and its byte budget.
constexpr uint64_t kCheckEvery = 1024;

}  // namespace

int SolveResult::steps() const {
    int total = 0;
    for (const SolverMove& move : moves) {
        total += move.steps();
    }
    return total;
}

Solver::Solver(bool drawThree, SolveLimits limits)
    : drawThree_(drawThree), limits_(limits), seen_(limits.maxBytes) {}

size_t Solver::bytesInUse() const {
    return seen_.bytes() + stack_.capacity() * sizeof(Frame) +
           (moves_.capacity() + path_.capacity()) * sizeof(SolverMove);
}

SolveResult Solver::solve(const SolverPosition& start) {
    SolveResult result;
    seen_.clear();
    stack_.clear();
    moves_.clear();
    path_.clear();
    size_t peak = 0;
    auto finish = [&](Verdict verdict) {
        result.verdict = verdict;
        result.peakBytes = std::max({peak, bytesInUse(), seen_.peakBytes()});
        if (verdict == Verdict::Won) {
            result.moves = path_;
        }
        return result;
    };

    SolverPosition root = start;
    playSafeMoves(root, drawThree_, path_);
    if (root.won()) {
        return finish(Verdict::Won);
    }
    seen_.insert(positionKey(root, drawThree_));
    result.nodes = 1;
    stack_.push_back({root, 0, 0, 0, static_cast<uint32_t>(path_.size())});
    generateMoves(root, drawThree_, moves_);
    stack_.back().endMove = static_cast<uint32_t>(moves_.size());

    while (!stack_.empty()) {
        Frame& frame = stack_.back();
        if (frame.nextMove == frame.endMove) {
            moves_.resize(frame.firstMove);
            stack_.pop_back();
            continue;
        }
        const SolverMove move = moves_[frame.nextMove++];
        SolverPosition next = frame.position;
        path_.resize(frame.pathLength);
        path_.push_back(move);
        applyMove(next, move);
        playSafeMoves(next, drawThree_, path_);
        if (next.won()) {
            return finish(Verdict::Won);
        }
        const StateTable::Insert added = seen_.insert(positionKey(next, drawThree_));
        if (added == StateTable::Insert::Present) {
            continue;
        }
        if (added == StateTable::Insert::Full) {
            return finish(Verdict::Undecided);
        }
        ++result.nodes;
        if (limits_.maxNodes != 0 && result.nodes >= limits_.maxNodes) {
            return finish(Verdict::Undecided);
        }
        if (result.nodes % kCheckEvery == 0) {
            peak = std::max(peak, bytesInUse());
            if (peak > limits_.maxBytes) {
                return finish(Verdict::Undecided);
            }
            if (limits_.stop != nullptr && limits_.stop->load(std::memory_order_relaxed)) {
                result.stopped = true;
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
