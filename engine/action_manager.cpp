/*
 * Keeps a flat list of the nodes that hold actions and steps those actions once a frame. add()
 * lists a node, update() walks the list and hands running nodes to stepNode(), and compact() drops
 * nodes with no actions left. A step can add actions or take nodes away, so during the walk
 * entries are only flagged or set to null, and they are erased when the loops are over.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/node.h"

namespace engine {

void ActionManager::add(Action* action, Node* node, uint64_t frame) {
    action->startFrame_ = frame;
    action->removed_ = false;
    action->started_ = false;
    action->done_ = false;
    node->actions_.emplace_back(action);
    // The flag keeps a node from being listed twice without searching targets_.
    if (!node->inActionList_) {
        node->inActionList_ = true;
        targets_.push_back(node);
    }
    Context::markScreenDirty();
}

void ActionManager::update(float dt, uint64_t frame) {
    updating_ = true;
    // New targets may be appended while stepping; their actions are new and wait a frame.
    for (size_t i = 0; i < targets_.size(); ++i) {
        Node* node = targets_[i];
        if (node != nullptr && node->running_ && !node->actions_.empty()) {
            stepNode(node, dt, frame);
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::stepNode(Node* node, float dt, uint64_t frame) {
    // A step may remove the node from its parent; the guard keeps it alive until its list has been
    // cleaned.
    RefPtr<Node> guard(node);
    node->actionsLocked_ = true;
    bool stepped = false;
    for (size_t i = 0; i < node->actions_.size(); ++i) {
        Action* action = node->actions_[i].get();
        // An action run in frame 5 has startFrame_ 5, so it is skipped in frame 5 and first
        // stepped in frame 6.
        if (action->removed_ || action->isDone() || action->startFrame_ >= frame) {
            continue;
        }
        // An earlier action in this loop may have stopped the node from running; the rest then
        // wait, unstepped.
        if (!node->running_) {
            break;
        }
        if (!action->isStarted()) {
            action->startWithTarget(node);
        }
        action->step(dt);
        stepped = true;
        if (action->isDone()) {
            action->removed_ = true;
        }
    }
    node->actionsLocked_ = false;
    auto& list = node->actions_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const RefPtr<Action>& a) { return a->removed_; }),
               list.end());
    if (stepped) {
        Context::markScreenDirty();
    }
}

void ActionManager::forget(Node* node) {
    auto it = std::find(targets_.begin(), targets_.end(), node);
    // Compacting during an update would shift entries under the index that update() is using.
    if (it != targets_.end()) {
        *it = nullptr;
    }
    node->inActionList_ = false;
    if (!updating_) {
        compact();
    }
}

void ActionManager::compact() {
    size_t out = 0;
    for (size_t i = 0; i < targets_.size(); ++i) {
        Node* node = targets_[i];
        if (node == nullptr) {
            continue;
        }
        if (node->actions_.empty()) {
            // Clearing the flag lets a later add() list the node again.
            node->inActionList_ = false;
            continue;
        }
        targets_[out++] = node;
    }
    targets_.resize(out);
}

bool ActionManager::anyRunning() const {
    for (Node* node : targets_) {
        if (node == nullptr || !node->running_) {
            continue;
        }
        for (const RefPtr<Action>& a : node->actions_) {
            if (!a->removed_ && !a->isDone()) {
                return true;
            }
        }
    }
    return false;
}

size_t ActionManager::targetCount() const {
    return static_cast<size_t>(
        std::count_if(targets_.begin(), targets_.end(), [](Node* n) { return n != nullptr; }));
}

}  // namespace engine
