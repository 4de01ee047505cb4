#include <algorithm>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/node.h"

namespace engine {

namespace {

// Takes a stopped action out of a node's list (or marks it while the list is being stepped).
void dropAction(std::vector<RefPtr<Action>>& list, size_t index, bool locked) {
    if (locked) {
        return;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    Context& context = ctx();
    context.actions().add(action, this, context.stage().frameNumber());
    return action;
}

void Node::stopAllActions() {
    if (actions_.empty()) {
        return;
    }
    // Keep them alive while they stop: stopping may release the last reference elsewhere.
    std::vector<RefPtr<Action>> stopped;
    stopped.swap(actions_);
    for (RefPtr<Action>& a : stopped) {
        if (!a->isDone()) {
            a->stop();
        }
        a->removed_ = true;
    }
    if (actionsLocked_) {
        // The manager is stepping this list: give it back marked, it erases them afterwards.
        actions_.swap(stopped);
    }
}

void Node::stopAction(Action* action) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].get() == action && !action->removed_) {
            RefPtr<Action> keep = actions_[i];
            if (!keep->isDone()) {
                keep->stop();
            }
            keep->removed_ = true;
            dropAction(actions_, i, actionsLocked_);
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* action = getActionByTag(tag)) {
        stopAction(action);
    }
}

Action* Node::getActionByTag(int tag) const {
    for (const RefPtr<Action>& a : actions_) {
        if (!a->removed_ && !a->isDone() && a->getTag() == tag) {
            return a.get();
        }
    }
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(),
                      [](const RefPtr<Action>& a) { return !a->removed_ && !a->isDone(); }));
}

}  // namespace engine
