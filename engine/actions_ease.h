#pragma once

#include "engine/action.h"

namespace engine {

// Base of the ease actions: runs an inner interval action with its progress reshaped.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    ActionEase(ActionInterval* inner, float rate);
    // The reshaped progress.
    virtual float ease(float t) const = 0;
    float rate_;

  private:
    RefPtr<ActionInterval> inner_;
};

// Starts slowly: progress t^rate.
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* action, float rate);

  protected:
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner, rate) {}
    float ease(float t) const override;
};

// Ends slowly: progress t^(1/rate).
class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* action, float rate);

  protected:
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner, rate) {}
    float ease(float t) const override;
};

}  // namespace engine
