#include "engine/actions_compose.h"

#include <algorithm>

namespace engine {

namespace {

float totalDuration(const std::vector<Action*>& actions, bool sum) {
    float total = 0.0f;
    for (const Action* a : actions) {
        if (a != nullptr) {
            total = sum ? total + a->getDuration() : std::max(total, a->getDuration());
        }
    }
    return total;
}

}  // namespace

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(const std::vector<Action*>& actions)
    : ActionInterval(totalDuration(actions, true)) {
    for (Action* a : actions) {
        if (a != nullptr) {
            actions_.emplace_back(a);
        }
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    progressed_ = 0.0f;
}

float Sequence::advance(float dt) {
    float remaining = dt;
    while (current_ < actions_.size()) {
        RefPtr<Action> step = actions_[current_];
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
    if (!isDone() && current_ >= actions_.size()) {
        markDone();
        return left;
    }
    return 0.0f;
}

void Sequence::update(float t) {
    // Used under an ease: move the steps forward to the reshaped time.
    const float goal = t >= 1.0f ? duration_ + 2.0f * kTimeEpsilon : t * duration_;
    if (goal > progressed_) {
        const float dt = goal - progressed_;
        progressed_ = goal;
        advance(dt);
    }
}

void Sequence::stop() {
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

Spawn::Spawn(const std::vector<Action*>& actions) : ActionInterval(totalDuration(actions, false)) {
    for (Action* a : actions) {
        if (a != nullptr) {
            actions_.emplace_back(a);
        }
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    progressed_ = 0.0f;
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
            left = std::min(left, l);
        } else {
            allDone = false;
        }
    }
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
    const float goal = t >= 1.0f ? duration_ + 2.0f * kTimeEpsilon : t * duration_;
    if (goal > progressed_) {
        const float dt = goal - progressed_;
        progressed_ = goal;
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
