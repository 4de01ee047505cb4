/*
 * Gathers one record per frame in memory and prints them all on request. Wall times come from a
 * single offset taken at the first add(), so a system clock set during play does not shift later
 * frames. With the system clock at 1000 s and the steady one at 40 s the offset is 960, and a
 * frame at 41.5 prints 1001.5.
 */
#include "desktop/frame_time_log.h"

namespace klondike::desktop {

namespace {

double seconds(std::chrono::duration<double> d) {
    return d.count();
}

double msBetween(FrameTimeLog::Clock::time_point a, FrameTimeLog::Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

void FrameTimeLog::add(Clock::time_point start, Clock::time_point stepped, Clock::time_point drawn,
                       int drawCalls) {
    if (frames_.empty()) {
        wallOffset_ = seconds(std::chrono::system_clock::now().time_since_epoch()) -
                      seconds(Clock::now().time_since_epoch());
    }
    frames_.push_back({wallOffset_ + seconds(start.time_since_epoch()), msBetween(start, stepped),
                       msBetween(stepped, drawn), drawCalls});
}

void FrameTimeLog::print(FILE* out) const {
    for (const Frame& frame : frames_) {
        std::fprintf(out, "frame %.6f %.3f %.3f %d\n", frame.wall, frame.updateMs, frame.drawMs,
                     frame.drawCalls);
    }
    std::fflush(out);
}

}  // namespace klondike::desktop
