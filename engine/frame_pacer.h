#pragma once

namespace engine {

// When a real-time frame loop steps the clock, by how much, and how long it may sleep before
// that. While something moves (nothing is due later than now) the clock steps by the frame
// interval once per interval, keeping the pace; otherwise the loop sleeps until the next due
// schedule or the next input and then steps by the time that passed. In the background nothing
// steps. Times are seconds on the host's clock (any origin): the pacer reads no clock itself.
class FramePacer {
  public:
    // What the stage says before the loop waits.
    struct Inputs {
        double interval = 1.0 / 60.0;  // seconds per frame
        double due = 0.0;              // seconds until the next frame matters (Stage::nextDueIn)
        bool paused = false;           // in the background
        bool preparing = false;        // pictures are being made on helper threads
    };

    // now: the start of the pace. slack: how early (seconds) a step may come, for hosts that
    // are called back at the display's rate rather than woken at a chosen time.
    explicit FramePacer(double now, double slack = 0.0);

    // Seconds the loop may wait for input at now; negative: until input arrives.
    double waitTimeout(const Inputs& in, double now) const;
    // The clock step due at now in seconds (0: no step), taken as done.
    double step(const Inputs& in, double now);
    // Input came at now while the loop waited for a schedule: the time waited through, taken as
    // done (0 while something moves, nothing is due or in the background). Stepped before the
    // input is handled, it keeps the schedule's time (the game's clock) when the input sets
    // something moving, whose first step would otherwise start the pace afresh, and lets what
    // the input starts begin at now.
    double catchUp(const Inputs& in, double now);
    // Starts the pace afresh at now: the time away in the background does not count.
    void restart(double now) { lastStep_ = now; }
    // Whether a frame is drawn: when something on screen changed, the window asked for it, or a
    // picture made on a helper thread may have come in; never in the background.
    static bool shouldDraw(const Inputs& in, bool redraw, bool screenDirty);

    // Beyond this the stage has nothing due (Stage::nextDueIn gives infinity).
    static constexpr double kNothingDue = 1e30;

  private:
    double lastStep_;
    double slack_;
};

}  // namespace engine
