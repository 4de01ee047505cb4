/*
 * Moves actions through time: starting one resets it, and step passes progress up to 1 to update,
 * then returns the part of dt it did not use.
 */
#include "engine/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    started_ = true;
    done_ = false;
}

void Action::stop() {
    done_ = true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
}

float ActionInterval::step(float dt) {
    if (isDone()) {
        return dt;
    }
    if (duration_ <= 0.0f) {
        update(1.0f);
        markDone();
        return dt;
    }
    elapsed_ += dt;
    // The tolerance absorbs float error in the sum, and max keeps the leftover from going
    // negative. With duration 1, elapsed 0.9 and dt 0.3, about 0.2 is returned.
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        update(1.0f);
        markDone();
        return std::max(0.0f, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0.0f;
}

float ActionInstant::step(float dt) {
    if (isDone()) {
        return dt;
    }
    update(1.0f);
    markDone();
    return dt;
}

void ActionInstant::update(float) {
    if (!executed_) {
        // Set before execute runs, so an update made from inside it does nothing.
        executed_ = true;
        execute();
    }
}

}  // namespace engine
