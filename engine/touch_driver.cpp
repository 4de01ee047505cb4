/*
 * Turns touches, keys and waits into whole frames that all pass through runFrame, so replacing
 * that one function observes or times everything. Design points become pixels first; the input
 * then reaches the session inside the frame, ahead of its clock step.
 */
#include "engine/touch_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/host_session.h"
#include "engine/view.h"

namespace engine {

// The lambda holds a reference to the session, which must outlive the driver. Frames without input
// pass an empty function, and calling one would throw.
TouchDriver::TouchDriver(HostSession& session)
    : runFrame([&session](const Input& input) {
          if (input) {
              input();
          }
          session.step(kFrame);
      }),
      session_(session) {}

long long TouchDriver::framesIn(double seconds) {
    // A tiny allowance keeps 0.25 s at 15 frames.
    return std::llround(seconds / kFrame + 1e-9);
}

void TouchDriver::frames(long long count) {
    for (long long i = 0; i < count; ++i) {
        runFrame({});
    }
}

void TouchDriver::advance(double seconds) {
    frames(framesIn(seconds));
}

void TouchDriver::touch(HostEvent::Kind phase, Vec2 pixel) {
    // A replacement for runFrame has to call its input, or the touch never reaches the session.
    runFrame([this, phase, pixel] {
        session_.handle(HostEvent::touch(phase, pixel));
        if (afterTouch) {
            afterTouch(phase);
        }
    });
}

void TouchDriver::downAtPixel(Vec2 pixel) {
    touch(HostEvent::Kind::TouchBegan, pixel);
}

void TouchDriver::moveAtPixel(Vec2 pixel) {
    touch(HostEvent::Kind::TouchMoved, pixel);
}

void TouchDriver::upAtPixel(Vec2 pixel) {
    touch(HostEvent::Kind::TouchEnded, pixel);
}

void TouchDriver::cancelAtPixel(Vec2 pixel) {
    touch(HostEvent::Kind::TouchCancelled, pixel);
}

void TouchDriver::tapAtPixel(Vec2 pixel) {
    downAtPixel(pixel);
    upAtPixel(pixel);
}

void TouchDriver::dragAtPixel(Vec2 from, Vec2 to, long long holdFrames, long long steps) {
    downAtPixel(from);
    // The down already used one frame: a hold of 15 waits 14 more, and 0 or 1 waits none.
    frames(std::max(0LL, holdFrames - 1));
    for (long long i = 1; i <= steps; ++i) {
        // Four steps stop at 0.25, 0.5, 0.75 and 1, so the last move reaches `to`. With no steps
        // the loop is skipped and the finger lifts at `to` directly.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        moveAtPixel(from + (to - from) * t);
    }
    upAtPixel(to);
}

void TouchDriver::drag(Vec2 from, Vec2 to, double holdSeconds, long long steps) {
    // Both ends are converted before the down, so a view that changes during the drag doesn't bend
    // its path.
    dragAtPixel(pixelOf(from), pixelOf(to), framesIn(holdSeconds), steps);
}

void TouchDriver::keyStroke(KeyCode key) {
    runFrame([this, key] { session_.handle(HostEvent::keyStroke(key)); });
}

Vec2 TouchDriver::pixelOf(Vec2 design) const {
    return session_.context().view()->designToPixel(design);
}

}  // namespace engine
