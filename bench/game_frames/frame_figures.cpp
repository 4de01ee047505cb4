/*
 * Gathers the update and draw times of timed frames into figures per phase and prints them as one
 * table. figuresOf hands out the emptied entry of a phase, add folds the frames of one run into
 * it, and printFigures reads the entries once the runs are over. Both ends share one list that
 * lives until the program exits.
 */
#include "bench/game_frames/frame_figures.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace bench {

namespace {

// The phases in the order they ran.
std::vector<std::pair<std::string, PhaseFigures>>& figures() {
    static std::vector<std::pair<std::string, PhaseFigures>> all;
    return all;
}

}  // namespace

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double FrameTimes::totalMs() const {
    double sum = 0;
    for (size_t i = 0; i < update.size(); ++i) {
        sum += update[i] + draw[i];
    }
    return sum;
}

void PhaseFigures::add(const FrameTimes& times) {
    // Needs a draw time for each update time, as the loop is bounded by update alone.
    for (size_t i = 0; i < times.update.size(); ++i) {
        frame.push_back(times.update[i] + times.draw[i]);
        // Strictly greater, so the earliest of equally slow frames is kept; i restarts with each
        // run, unlike the position in frame.
        if (frame.back() > worst) {
            worst = frame.back();
            worstIndex = i;
        }
        updateSum += times.update[i];
        drawSum += times.draw[i];
        updateMax = std::max(updateMax, times.update[i]);
        drawMax = std::max(drawMax, times.draw[i]);
    }
}

double PhaseFigures::percentile(double p) const {
    if (frame.empty()) {
        return 0;
    }
    std::vector<double> sorted = frame;
    std::sort(sorted.begin(), sorted.end());
    // The cast rounds down: 540 frames at p = 0.99 give 533.61, so index 533.
    return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
}

int PhaseFigures::overBudget() const {
    return static_cast<int>(
        std::count_if(frame.begin(), frame.end(), [](double ms) { return ms > kBudgetMs; }));
}

PhaseFigures& figuresOf(const std::string& name) {
    for (auto& [phase, values] : figures()) {
        if (phase == name) {
            values = PhaseFigures{};
            return values;
        }
    }
    // Adding a name can move the entries, so references returned earlier must not be used
    // afterwards.
    return figures().emplace_back(name, PhaseFigures{}).second;
}

void printFigures(int width, int height, int runs, double frameSeconds) {
    if (figures().empty()) {
        return;
    }
    std::printf("\nFrame = step(1/60) + draw at %d x %d, software renderer; budget %.1f ms\n",
                width, height, kBudgetMs);
    std::printf("%-36s %6s %8s %8s %8s %8s %9s %9s %5s\n", "phase", "frames", "mean ms", "p99 ms",
                "max ms", "max at s", "upd max", "draw max", "over");
    for (const auto& [name, phase] : figures()) {
        // The position is in stepped time, not measured time: index 90 at 1/60 s shows as 1.50.
        std::printf("%-36s %6.0f %8.2f %8.2f %8.2f %8.2f %9.2f %9.2f %5d\n", name.c_str(),
                    phase.count(), phase.mean(), phase.percentile(0.99), phase.worst,
                    static_cast<double>(phase.worstIndex) * frameSeconds, phase.updateMax,
                    phase.drawMax, phase.overBudget());
    }
    std::printf(
        "(%d runs of each phase; max at s: where the slowest frame fell in its phase; "
        "over: frames over the budget)\n",
        runs);
}

}  // namespace bench
