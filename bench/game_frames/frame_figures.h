#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// One 60 Hz frame, in milliseconds.
inline constexpr double kBudgetMs = 1000.0 / 60.0;

// Milliseconds from a to b.
double msBetween(Clock::time_point a, Clock::time_point b);

// Update and draw times of the frames of one phase, in milliseconds.
struct FrameTimes {
    std::vector<double> update;
    std::vector<double> draw;

    double totalMs() const;
};

// Every frame of every run of a phase, for the counters and the closing table.
struct PhaseFigures {
    std::vector<double> frame;
    double updateSum = 0, drawSum = 0, updateMax = 0, drawMax = 0;
    double worst = 0;
    size_t worstIndex = 0;  // of the slowest frame, counted from the start of its phase

    void add(const FrameTimes& times);
    double count() const { return static_cast<double>(frame.size()); }
    double mean() const { return frame.empty() ? 0 : (updateSum + drawSum) / count(); }
    // The frame time below which a share p (0..1) of the frames lie.
    double percentile(double p) const;
    // Frames over the budget of a 60 Hz display.
    int overBudget() const;
};

// The figures of the phase of that name, emptied; phases are kept in the order they first ran.
PhaseFigures& figuresOf(const std::string& name);

// Prints every phase's figures as a table: frames drawn at width x height, runs of each phase,
// frameSeconds per frame.
void printFigures(int width, int height, int runs, double frameSeconds);

}  // namespace bench
