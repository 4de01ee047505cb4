/*
 * Forwards a node's scheduling calls to its context's scheduler. The calls that add a schedule
 * also pass the stage's frame number, which the scheduler uses to hold the schedule back until a
 * later frame. Removals and queries test inScheduler_ first, a flag the scheduler maintains, so a
 * node without schedules does not touch the context at all.
 */
#include "engine/context.h"
#include "engine/node.h"

namespace engine {

void Node::scheduleUpdate() {
    Context& context = ctx();
    context.scheduler().scheduleUpdate(this, context.stage().frameNumber());
}

void Node::unscheduleUpdate() {
    if (inScheduler_) {
        ctx().scheduler().unscheduleUpdate(this);
    }
}

bool Node::isUpdateScheduled() const {
    return inScheduler_ && ctx().scheduler().isUpdateScheduled(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Context& context = ctx();
    context.scheduler().schedule(this, std::move(fn), interval, true, key,
                                 context.stage().frameNumber());
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Context& context = ctx();
    // The false makes it run once. If the key is already scheduled, only its interval changes to
    // this delay; the earlier callback and repeat mode stay.
    context.scheduler().schedule(this, std::move(fn), delay, false, key,
                                 context.stage().frameNumber());
}

void Node::unschedule(const std::string& key) {
    if (inScheduler_) {
        ctx().scheduler().unschedule(this, key);
    }
}

bool Node::isScheduled(const std::string& key) const {
    return inScheduler_ && ctx().scheduler().isScheduled(this, key);
}

void Node::unscheduleAll() {
    if (inScheduler_) {
        ctx().scheduler().unscheduleAll(this);
    }
}

void Node::update(float) {}

}  // namespace engine
