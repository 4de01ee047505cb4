#pragma once

namespace engine {

// How the stage changes scenes. MoveInFromBottom: the new scene moves in from the bottom edge
// over the old one. SlideInFromRight / SlideInFromLeft: the incoming scene slides in from that
// edge, pushing the outgoing one out. duration in seconds.
struct Transition {
    enum Kind { None, MoveInFromBottom, SlideInFromRight, SlideInFromLeft };
    Kind kind = None;
    float duration = 0.0f;

    static Transition moveInFromBottom(float d) { return {MoveInFromBottom, d}; }
    static Transition slideInFromRight(float d) { return {SlideInFromRight, d}; }
    static Transition slideInFromLeft(float d) { return {SlideInFromLeft, d}; }
};

}  // namespace engine
