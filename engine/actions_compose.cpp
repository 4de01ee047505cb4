/*
 * Combines actions into one that runs them in order or side by side. Both kinds can be driven in
 * two ways: step() passes real time to the children and marks the composite done, while update()
 * serves an ease and turns reshaped progress back into a time step. Both ways meet in advance(),
 * which does the actual stepping. A child may stop its own composite while it is being stepped, so
 * advance() checks isDone() after each child step.
 */
#include "engine/actions_compose.h"

#include <algorithm>

namespace engine {

namespace {

// With durations 1, 2 and 0.5 the sum is 3.5 (Sequence) and the maximum is 2 (Spawn).
float totalDuration(const std::vector<Action*>& actions, bool sum) {
    float total = 0.0f;
    for (const Action* a : actions) {
        if (a != nullptr) {
            total = sum ? total + a->getDuration() : std::max(total, a->getDuration());
        }
    }
    return total;
}

// The non-null entries of actions, retained.
std::vector<RefPtr<Action>> kept(const std::vector<Action*>& actions) {
    std::vector<RefPtr<Action>> out;
    for (Action* a : actions) {
        if (a != nullptr) {
            out.emplace_back(a);
        }
    }
    return out;
}

// Under an ease a group moves its steps forward to the reshaped time t (0 to 1) of its duration:
// the time to advance them by, 0 when they are there already. progressed becomes the goal.
float catchUp(float t, float duration, float& progressed) {
    // The end goal overshoots by twice the tolerance so that rounding in the added-up steps cannot
    // leave the last child just short of its end. It also gives a group of duration 0 a positive
    // step, so its instant children run.
    const float goal = t >= 1.0f ? duration + 2.0f * Action::kTimeEpsilon : t * duration;
    // With duration 2, t = 0.25 and progressed 0.3, the goal is 0.5 and the step is 0.2. A goal
    // behind progressed gives 0, as children cannot be stepped backwards.
    if (goal > progressed) {
        const float dt = goal - progressed;
        progressed = goal;
        return dt;
    }
    return 0.0f;
}

}  // namespace

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(const std::vector<Action*>& actions)
    : ActionInterval(totalDuration(actions, true)), actions_(kept(actions)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    progressed_ = 0.0f;
}

// With steps of 0.5 s and 1 s and dt = 0.7, the first step leaves 0.2, which the second gets in
// the same call. An empty sequence returns dt whole.
float Sequence::advance(float dt) {
    float remaining = dt;
    while (current_ < actions_.size()) {
        RefPtr<Action> step = actions_[current_];
        // Steps start only when they are reached, so that each takes the node's values as the
        // steps before it left them.
        if (!step->isStarted()) {
            step->startWithTarget(target_);
        }
        const float left = step->step(remaining);
        if (isDone()) {
            // A step stopped the sequence (a call-back or a removal with clean-up).
            return 0.0f;
        }
        if (!step->isDone()) {
            return 0.0f;
        }
        remaining = left;
        ++current_;
    }
    return remaining;
}

float Sequence::step(float dt) {
    if (isDone()) {
        return dt;
    }
    const float left = advance(dt);
    // A sequence that was stopped during advance() reports no time left over.
    if (!isDone() && current_ >= actions_.size()) {
        markDone();
        return left;
    }
    return 0.0f;
}

void Sequence::update(float t) {
    // Used under an ease: move the steps forward to the reshaped time.
    if (const float dt = catchUp(t, duration_, progressed_); dt > 0.0f) {
        advance(dt);
    }
}

void Sequence::stop() {
    // Only the current step can be in progress: those before it are done and those after it have
    // not been reached.
    if (current_ < actions_.size() && actions_[current_]->isStarted() &&
        !actions_[current_]->isDone()) {
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    auto* spawn = new Spawn(actions);
    spawn->autorelease();
    return spawn;
}

Spawn::Spawn(const std::vector<Action*>& actions)
    : ActionInterval(totalDuration(actions, false)), actions_(kept(actions)) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    progressed_ = 0.0f;
    // All children start together and so take their starting values before any of them has moved
    // the node.
    for (RefPtr<Action>& a : actions_) {
        a->startWithTarget(target);
    }
}

float Spawn::advance(float dt) {
    float left = dt;
    bool allDone = true;
    for (size_t i = 0; i < actions_.size(); ++i) {
        RefPtr<Action> a = actions_[i];
        if (a->isDone()) {
            continue;
        }
        const float l = a->step(dt);
        if (isDone()) {
            return 0.0f;
        }
        if (a->isDone()) {
            // The child that ends last leaves the least time. For children of 1 s and 2 s and dt =
            // 2.5, the leftovers are 1.5 and 0.5, so 0.5 is passed on.
            left = std::min(left, l);
        } else {
            allDone = false;
        }
    }
    // -1 means still running, since 0 is a valid leftover for a group that ended exactly on time.
    return allDone ? left : -1.0f;
}

float Spawn::step(float dt) {
    if (isDone()) {
        return dt;
    }
    const float left = advance(dt);
    if (!isDone() && left >= 0.0f) {
        markDone();
        return left;
    }
    return 0.0f;
}

void Spawn::update(float t) {
    if (const float dt = catchUp(t, duration_, progressed_); dt > 0.0f) {
        advance(dt);
    }
}

void Spawn::stop() {
    for (RefPtr<Action>& a : actions_) {
        if (a->isStarted() && !a->isDone()) {
            a->stop();
        }
    }
    ActionInterval::stop();
}

}  // namespace engine
