#pragma once

#include <chrono>
#include <cstdio>
#include <vector>

namespace klondike::desktop {

// The times of the window's frames, kept in memory while the game runs and printed when it ends
// (printing as it goes would cost the frames being measured): one line per frame,
//   frame WALL UPDATE_MS DRAW_MS CALLS
// with the wall-clock time in seconds at the start of the frame, the milliseconds of stepping
// the stage and of drawing the frame and putting it on screen (0 for a part the frame skipped),
// and the GPU renderer's draw calls (0 in software or when nothing was drawn).
class FrameTimeLog {
  public:
    using Clock = std::chrono::steady_clock;

    // A frame that began at start, stepped until stepped and drew until drawn in drawCalls.
    void add(Clock::time_point start, Clock::time_point stepped, Clock::time_point drawn,
             int drawCalls = 0);
    void print(FILE* out) const;
    size_t size() const { return frames_.size(); }

  private:
    struct Frame {
        double wall;
        double updateMs;
        double drawMs;
        int drawCalls;
    };
    std::vector<Frame> frames_;
    // Steady-clock times become wall-clock ones through the offset seen at the first frame.
    double wallOffset_ = 0;
};

}  // namespace klondike::desktop
