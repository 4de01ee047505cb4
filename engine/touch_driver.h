#pragma once

#include <functional>

#include "engine/geometry.h"
#include "engine/host_event.h"

namespace engine {

class HostSession;

// Touches and frames on a host session's virtual clock, as a script, a test or a benchmark plays
// them: each touch phase is followed by one frame of 1/60 s. Points are frame pixels (origin top
// left) or design units (origin bottom left, converted through the view).
class TouchDriver {
  public:
    // What a frame carries out before its step: the touch of that frame (may be empty).
    using Input = std::function<void()>;

    // Seconds per frame.
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TouchDriver(HostSession& session);

    // Runs one frame: its input, then the session's clock stepped by kFrame. A test replaces it
    // to check the table after each frame, a benchmark to time and draw each frame.
    std::function<void(const Input& input)> runFrame;

    // Called right after each touch phase is handed over, before its frame's step (a test books
    // what the touch should do at the moment the game takes it).
    std::function<void(HostEvent::Kind phase)> afterTouch;

    // count frames without input.
    void frames(long long count);
    // Whole frames for about seconds (rounded to the nearest; 0.25 s is 15 frames).
    void advance(double seconds);

    // Touch phases at a frame pixel, each followed by one frame.
    void downAtPixel(Vec2 pixel);
    void moveAtPixel(Vec2 pixel);
    void upAtPixel(Vec2 pixel);
    // The touch taken away at a frame pixel, then one frame.
    void cancelAtPixel(Vec2 pixel);
    // Down, one frame, up, one frame, without moving.
    void tapAtPixel(Vec2 pixel);
    // Down, held for holdFrames frames (the down's own frame counted; at least one), steps moves
    // (a frame each) on the straight line to `to`, up.
    void dragAtPixel(Vec2 from, Vec2 to, long long holdFrames, long long steps);

    // The same at design points.
    void down(Vec2 at) { downAtPixel(pixelOf(at)); }
    void move(Vec2 at) { moveAtPixel(pixelOf(at)); }
    void up(Vec2 at) { upAtPixel(pixelOf(at)); }
    void cancel(Vec2 at) { cancelAtPixel(pixelOf(at)); }
    void tap(Vec2 at) { tapAtPixel(pixelOf(at)); }
    // Down, held for holdSeconds (the down's frame counted), steps moves to `to`, up.
    void drag(Vec2 from, Vec2 to, double holdSeconds, long long steps);
    // The key pressed and released, then one frame.
    void keyStroke(KeyCode key);

    // The frame pixel of a design point.
    Vec2 pixelOf(Vec2 design) const;
    // Whole frames in seconds, rounded to the nearest.
    static long long framesIn(double seconds);

  private:
    void touch(HostEvent::Kind phase, Vec2 pixel);

    HostSession& session_;
};

}  // namespace engine
