#pragma once

#include <functional>

#include "engine/action.h"

namespace engine {

// Waits d seconds (in a sequence).
class Delay : public ActionInterval {
  public:
    static Delay* create(float d);
    void update(float) override {}

  protected:
    explicit Delay(float d) : ActionInterval(d) {}
};
using DelayTime = Delay;

// Calls a function.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);

  protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;

  private:
    std::function<void()> fn_;
};

// Makes the node visible.
class Show : public ActionInstant {
  public:
    static Show* create();

  protected:
    void execute() override;
};

// Makes the node invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();

  protected:
    void execute() override;
};

// Removes the node from its parent with clean-up.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create();

  protected:
    void execute() override;
};

}  // namespace engine
