#pragma once

#include <cstddef>
#include <vector>

#include "engine/action.h"

namespace engine {

// Runs actions one after another; instant steps run in the frame in which their time is
// reached, and time left over by one step goes into the next.
class Sequence : public ActionInterval {
  public:
    // Null entries are skipped.
    static Sequence* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;

  protected:
    explicit Sequence(const std::vector<Action*>& actions);

  private:
    // Advances the current step by dt; returns the time left over once the last step is done.
    float advance(float dt);

    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;
    float progressed_ = 0.0f;
};

// Runs actions together; it ends when the longest one ends.
class Spawn : public ActionInterval {
  public:
    // Null entries are skipped.
    static Spawn* create(const std::vector<Action*>& actions);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;

  protected:
    explicit Spawn(const std::vector<Action*>& actions);

  private:
    float advance(float dt);

    std::vector<RefPtr<Action>> actions_;
    float progressed_ = 0.0f;
};

}  // namespace engine
