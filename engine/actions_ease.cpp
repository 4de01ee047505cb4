/*
 * Wraps an interval action and bends its progress curve. The ease takes over the inner action's
 * duration and passes it reshaped progress through update(), not step(). Without an inner action
 * it has duration 0 and does nothing.
 */
#include "engine/actions_ease.h"

#include <cmath>

namespace engine {

ActionEase::ActionEase(ActionInterval* inner, float rate)
    : ActionInterval(inner ? inner->getDuration() : 0.0f), rate_(rate), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) {
        inner_->startWithTarget(target);
    }
}

void ActionEase::update(float t) {
    if (inner_) {
        // The end is passed as exactly 1, so that the inner action lands on its end value whatever
        // the curve yields.
        inner_->update(t >= 1.0f ? 1.0f : ease(t));
    }
}

void ActionEase::stop() {
    if (inner_ && inner_->isStarted() && !inner_->isDone()) {
        inner_->stop();
    }
    ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn(action, rate);
    ease->autorelease();
    return ease;
}

// With rate 2, halfway through the time gives 0.25 of the progress.
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut(action, rate);
    ease->autorelease();
    return ease;
}

// With rate 2, a quarter of the time gives half of the progress.
float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / rate_);
}

}  // namespace engine
