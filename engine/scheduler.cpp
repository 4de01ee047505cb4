/*
 * Keeps one Target per scheduled node, holding its per-frame flag and its timers, and runs them
 * from update(). Callbacks may schedule, unschedule or destroy nodes in the middle of that loop,
 * so removals made then only set marks, and compact() erases the marked entries once the loop is
 * over. Outside the loop, removals compact at once. The node's inScheduler_ flag mirrors its
 * presence in the list and spares find() a search.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

Scheduler::~Scheduler() = default;

Scheduler::Target* Scheduler::find(const Node* node) const {
    // The flag has to match the list: findOrAdd() sets it, compact() and forget() clear it. Were
    // it false for a listed node, findOrAdd() would add a second Target.
    if (node == nullptr || !node->inScheduler_) {
        return nullptr;
    }
    for (const auto& target : targets_) {
        if (target->node == node) {
            return target.get();
        }
    }
    return nullptr;
}

Scheduler::Target& Scheduler::findOrAdd(Node* node) {
    if (Target* target = find(node)) {
        return *target;
    }
    targets_.push_back(std::make_unique<Target>());
    targets_.back()->node = node;
    node->inScheduler_ = true;
    return *targets_.back();
}

void Scheduler::scheduleUpdate(Node* node, uint64_t frame) {
    Target& target = findOrAdd(node);
    // Scheduling an active update again keeps its start frame. One that was marked as removed is
    // revived with a new start frame, so it waits like a fresh one.
    if (!target.update || target.updateRemoved) {
        target.update = true;
        target.updateRemoved = false;
        target.updateStartFrame = frame;
    }
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (Target* target = find(node)) {
        target->updateRemoved = true;
        if (!updating_) {
            target->update = false;
            compact();
        }
    }
}

bool Scheduler::isUpdateScheduled(const Node* node) const {
    const Target* target = find(node);
    return target != nullptr && target->update && !target->updateRemoved;
}

void Scheduler::schedule(Node* node, Callback fn, float interval, bool repeat,
                         const std::string& key, uint64_t frame) {
    if (node == nullptr) {
        return;
    }
    Target& target = findOrAdd(node);
    for (auto& timer : target.timers) {
        // Timers marked as removed do not count, so a callback can unschedule its key and schedule
        // it again in the same frame.
        if (!timer->removed && timer->key == key) {
            // The elapsed time carries on: a timer 0.4 s into a 1 s interval that now gets 0.5 s
            // is due after another 0.1 s. Negative intervals become 0.
            timer->interval = std::max(0.0f, interval);
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->startFrame = frame;
    target.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    Target* target = find(node);
    if (target == nullptr) {
        return;
    }
    for (auto& timer : target->timers) {
        if (!timer->removed && timer->key == key) {
            timer->removed = true;
        }
    }
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    const Target* target = find(node);
    if (target == nullptr) {
        return false;
    }
    return std::any_of(target->timers.begin(), target->timers.end(),
                       [&](const auto& t) { return !t->removed && t->key == key; });
}

void Scheduler::unscheduleAll(Node* node) {
    Target* target = find(node);
    if (target == nullptr) {
        return;
    }
    target->updateRemoved = true;
    for (auto& timer : target->timers) {
        timer->removed = true;
    }
    if (!updating_) {
        compact();
    }
}

void Scheduler::forget(Node* node) {
    Target* target = find(node);
    if (target != nullptr) {
        // Only the link to the node is cut here. During update() the Target must outlive this
        // call, because runTarget() may still be looping over its timers.
        target->node = nullptr;
        target->updateRemoved = true;
        for (auto& timer : target->timers) {
            timer->removed = true;
        }
    }
    node->inScheduler_ = false;
    if (!updating_) {
        compact();
    }
}

void Scheduler::update(float dt, uint64_t frame) {
    updating_ = true;
    // Targets added while running are stored behind the ones that exist; their schedules wait a
    // frame anyway. The list is only compacted afterwards, so indices stay valid.
    for (size_t i = 0; i < targets_.size(); ++i) {
        // Each Target has its own heap allocation, so this pointer stays valid when a callback
        // makes targets_ grow.
        Target* target = targets_[i].get();
        if (target->node != nullptr && target->node->running_) {
            runTarget(*target, dt, frame);
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::runTarget(Target& target, float dt, uint64_t frame) {
    // Holds a reference so that a callback dropping the last other one cannot delete the node
    // while its schedules run.
    RefPtr<Node> guard(target.node);
    if (target.update && !target.updateRemoved && target.updateStartFrame < frame) {
        target.node->update(dt);
    }
    // The index and the repeated size() call allow for callbacks that append timers, which would
    // invalidate iterators.
    for (size_t i = 0; i < target.timers.size(); ++i) {
        Timer* timer = target.timers[i].get();
        // Tested before each timer, since an earlier callback may have stopped the node; its
        // remaining timers then keep their elapsed time.
        if (target.node == nullptr || !target.node->running_) {
            return;
        }
        if (timer->removed || timer->startFrame >= frame) {
            continue;
        }
        timer->elapsed += dt;
        // The tolerance keeps rounding in the summed frame times from delaying a timer by a whole
        // frame.
        if (timer->elapsed < timer->interval - Action::kTimeEpsilon) {
            continue;
        }
        const float elapsed = timer->elapsed;
        if (timer->repeat) {
            // A timer fires at most once per frame. With interval 0.1 and a frame of 0.25, the
            // callback gets 0.25 and 0.15 stays, so it is due again in the next frame.
            timer->elapsed = timer->interval > 0.0f ? timer->elapsed - timer->interval : 0.0f;
        } else {
            // Marked before the call, so that inside the callback the key already counts as free.
            timer->removed = true;
        }
        // The timer object stays put while the call runs (the list only grows or is marked).
        timer->fn(elapsed);
    }
}

void Scheduler::compact() {
    for (auto& target : targets_) {
        // Marks are turned into a cleared update flag first, because the test for empty targets
        // below looks at update alone.
        if (target->updateRemoved) {
            target->update = false;
            target->updateRemoved = false;
        }
        auto& timers = target->timers;
        timers.erase(
            std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->removed; }),
            timers.end());
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const auto& t) {
                                      const bool empty =
                                          t->node == nullptr || (!t->update && t->timers.empty());
                                      // A forgotten target has no node left to write to; forget()
                                      // has already cleared that flag.
                                      if (empty && t->node != nullptr) {
                                          t->node->inScheduler_ = false;
                                      }
                                      return empty;
                                  }),
                   targets_.end());
}

double Scheduler::nextDueIn() const {
    double next = kNever;
    for (const auto& target : targets_) {
        if (target->node == nullptr || !target->node->running_) {
            continue;
        }
        if (target->update && !target->updateRemoved) {
            return 0.0;
        }
        for (const auto& timer : target->timers) {
            if (timer->removed) {
                continue;
            }
            // An interval of 1 with 0.25 elapsed gives 0.75. Overdue timers would give a negative
            // value, so they count as 0.
            next = std::min(next, std::max(0.0, double(timer->interval) - double(timer->elapsed)));
        }
    }
    return next;
}

}  // namespace engine
