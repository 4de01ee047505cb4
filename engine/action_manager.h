#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps the actions of every node once per frame. Nodes that are not running are skipped (their
// actions are paused). Owned by the context; driven by Stage::step.
class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Adds action to node's actions (it starts counting in the frame after `frame`).
    void add(Action* action, Node* node, uint64_t frame);
    // Steps every running node's actions by dt; frame is the number of the frame being run.
    void update(float dt, uint64_t frame);
    // Called by a node that goes away.
    void forget(Node* node);
    // True when some running node has an action (so the host must not sleep).
    bool anyRunning() const;
    // Number of nodes that hold actions.
    size_t targetCount() const;

  private:
    void stepNode(Node* node, float dt, uint64_t frame);
    void compact();

    std::vector<Node*> targets_;
    bool updating_ = false;
};

}  // namespace engine
