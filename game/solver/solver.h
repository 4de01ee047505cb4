#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/solver/solver_move.h"
#include "game/solver/solver_position.h"
#include "game/solver/state_table.h"

namespace klondike::solver {

// What the caller allows one search.
struct SolveLimits {
    // Positions searched before giving up (0: no limit). Counted, not timed, so that a verdict is
    // the same on every device and under any load.
    uint64_t maxNodes = 0;
    // Bytes for the positions seen and the search's path; a phone's share by default.
    size_t maxBytes = size_t{64} << 20;
    // Set (from any thread) to stop the search early; it then answers Undecided.
    const std::atomic<bool>* stop = nullptr;
};

enum class Verdict { Won, Lost, Undecided };

struct SolveResult {
    Verdict verdict = Verdict::Undecided;
    // The winning moves (Won only), from the position given.
    std::vector<SolverMove> moves;
    // Positions searched.
    uint64_t nodes = 0;
    // The most bytes the search held at once.
    size_t peakBytes = 0;
    // Undecided because the stop flag was set (not because a budget ran out).
    bool stopped = false;

    // The taps and card moves a player makes to play `moves`.
    int steps() const;
};

// Decides whether a Klondike position can still be won, every card known: a depth-first search
// over the positions reachable by legal moves, each position searched once (the table holds them
// under a key that ignores the order of the columns), with the safe foundation moves played at
// once and stock turns folded into the moves that play the card they bring up.
//
// A Won verdict holds a move list that wins; Lost means every reachable position was searched.
// Positions are told apart by a 64-bit key: two different positions sharing one is possible in
// principle, at odds far below one in a million for the largest searches the budget allows.
class Solver {
  public:
    Solver(bool drawThree, SolveLimits limits);

    // Searches the position to the end (a verdict, or a budget spent).
    SolveResult solve(const SolverPosition& start);

    // The same search in slices, for a caller that may spend only so much at a time: begin()
    // starts it, each run() searches at most `nodes` more positions (0: no limit of its own) and
    // says whether the search has ended; result() then holds its answer.
    void begin(const SolverPosition& start);
    bool run(uint64_t nodes);
    bool done() const { return done_; }
    const SolveResult& result() const { return result_; }

  private:
    struct Frame {
        SolverPosition position;
        // This position's moves in moves_, and the next one to try.
        uint32_t firstMove = 0;
        uint32_t nextMove = 0;
        uint32_t endMove = 0;
        // The length of the path to this position.
        uint32_t pathLength = 0;
    };

    size_t bytesInUse() const;
    // Ends the search with this verdict.
    bool finish(Verdict verdict);

    bool drawThree_;
    SolveLimits limits_;
    StateTable seen_;
    std::vector<Frame> stack_;
    std::vector<SolverMove> moves_;
    std::vector<SolverMove> path_;
    SolveResult result_;
    size_t peakBytes_ = 0;
    bool done_ = true;
};

}  // namespace klondike::solver
