#include "engine/frame_pacer.h"

#include <algorithm>

namespace engine {

namespace {

// Times this close count as equal: clock readings turned into seconds lose a little on the way.
constexpr double kResolution = 1e-9;

}  // namespace

FramePacer::FramePacer(double now, double slack) : lastStep_(now), slack_(slack + kResolution) {}

double FramePacer::waitTimeout(const Inputs& in, double now) const {
    double timeout = -1.0;
    const bool moving = in.due <= 0.0;
    if (!in.paused && in.due < kNothingDue) {
        timeout = std::max(0.0, std::max(in.due, moving ? in.interval : 0.0) - (now - lastStep_));
    }
    // A picture made on a helper thread is shown in the frame after it is done.
    if (in.preparing && !in.paused && (timeout < 0.0 || timeout > in.interval)) {
        timeout = in.interval;
    }
    return timeout;
}

double FramePacer::step(const Inputs& in, double now) {
    if (in.paused) {
        return 0.0;
    }
    const double elapsed = now - lastStep_;
    if (in.due <= 0.0) {
        if (elapsed + slack_ < in.interval) {
            return 0.0;
        }
        // Keeps the pace of the interval; after a stall it starts afresh.
        lastStep_ = elapsed < 2 * in.interval ? lastStep_ + in.interval : now;
        return in.interval;
    }
    if (in.due >= kNothingDue || elapsed + slack_ < in.due) {
        return 0.0;
    }
    lastStep_ = now;
    return elapsed;
}

double FramePacer::catchUp(const Inputs& in, double now) {
    const double elapsed = now - lastStep_;
    if (in.paused || in.due <= 0.0 || in.due >= kNothingDue || elapsed <= 0.0) {
        return 0.0;
    }
    lastStep_ = now;
    return elapsed;
}

bool FramePacer::shouldDraw(const Inputs& in, bool redraw, bool screenDirty) {
    return !in.paused && (redraw || in.preparing || screenDirty);
}

}  // namespace engine
