#pragma once

#include <cstdint>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

// Changes the node's opacity to a value (0..255) over d seconds.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(float d, uint8_t opacity) : ActionInterval(d), end_(opacity) {}

  private:
    uint8_t start_ = 255, end_;
};

// Fades to full opacity (255).
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float d);

  protected:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

// Fades to transparent (0).
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float d);

  protected:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

// Changes the node's colour to (r, g, b) over d seconds.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    TintTo(float d, Color3 color) : ActionInterval(d), end_(color) {}

  private:
    Color3 start_, end_;
};

}  // namespace engine
