#pragma once

#include <cstdint>

#include "engine/ref.h"

namespace engine {

class Node;

// Base of all actions. A node keeps the actions it runs; an action starts on its node in the
// first frame after runAction and is stepped once per frame with that frame's dt.
// Timing: a duration-d action is at its end in the first frame whose accumulated time reaches d
// (within kTimeEpsilon); time left over past the end carries into the next step of a sequence.
class Action : public Ref {
  public:
    // Tolerance when comparing accumulated time with a duration, in seconds.
    static constexpr float kTimeEpsilon = 1e-4f;
    static constexpr int kInvalidTag = -1;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // True once the action has reached its end (or was stopped).
    bool isDone() const { return done_; }
    // The node the action runs on (null before it starts).
    Node* getTarget() const { return target_; }
    // Duration in seconds (0 for instant actions).
    float getDuration() const { return duration_; }
    bool isStarted() const { return started_; }

    // --- Driving (ActionManager and the composite actions) ----------------------------------
    // Binds the action to target and takes the target's starting values.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds. Returns the time left over after the end (0 while running).
    virtual float step(float dt) = 0;
    // Ends the action where it is.
    virtual void stop();

  protected:
    explicit Action(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}
    void markDone() { done_ = true; }

    Node* target_ = nullptr;
    float duration_;

  private:
    friend class ActionManager;
    friend class Node;
    int tag_ = kInvalidTag;
    bool done_ = false;
    bool started_ = false;
    // Stopped by the node while it is being stepped (erased afterwards).
    bool removed_ = false;
    // The frame in which it was run; it is stepped from the next frame on.
    uint64_t startFrame_ = 0;
};

// An action spread over a duration: update(t) gets the progress t in [0, 1].
class ActionInterval : public Action {
  public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    // Applies progress t (0 = start, 1 = end).
    virtual void update(float t) = 0;
    float getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration) : Action(duration) {}

  private:
    float elapsed_ = 0.0f;
};

// An action that happens at once, in the frame in which it is reached.
class ActionInstant : public ActionInterval {
  public:
    float step(float dt) override;
    void update(float t) override;

  protected:
    ActionInstant() : ActionInterval(0.0f) {}
    // Does the action's work.
    virtual void execute() = 0;

  private:
    bool executed_ = false;
};

}  // namespace engine

// The action families, so that one include gives them all.
#include "engine/actions_color.h"
#include "engine/actions_compose.h"
#include "engine/actions_ease.h"
#include "engine/actions_instant.h"
#include "engine/actions_motion.h"
