#pragma once

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

// Moves the node to a position (design units) over d seconds.
class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float d, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveTo(float d, Vec2 position) : ActionInterval(d), end_(position) {}

  private:
    Vec2 start_, end_;
};

// Moves the node by an offset (design units) over d seconds.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float d, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveBy(float d, Vec2 delta) : ActionInterval(d), delta_(delta) {}

  private:
    Vec2 start_, delta_;
};

// Rotates the node by degrees (clockwise) over d seconds.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateBy(float d, float degrees) : ActionInterval(d), delta_(degrees) {}

  private:
    float start_ = 0.0f, delta_;
};

// Scales the node to a uniform scale (or x/y scales) over d seconds.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float d, float scale);
    static ScaleTo* create(float d, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}

  private:
    float startX_ = 1.0f, startY_ = 1.0f, endX_, endY_;
};

// The card turn about the vertical axis: sets the node's turn factor to the cosine of the angle
// about z, which runs from angleZ to angleZ + deltaAngleZ (degrees). Radius and the x angle are
// carried for the caller's sake; they do not change the picture.
class OrbitTurn : public ActionInterval {
  public:
    static OrbitTurn* create(float d, float radius, float deltaRadius, float angleZ,
                             float deltaAngleZ, float angleX, float deltaAngleX);
    void update(float t) override;

  protected:
    OrbitTurn(float d, float angleZ, float deltaAngleZ)
        : ActionInterval(d), angleZ_(angleZ), deltaAngleZ_(deltaAngleZ) {}

  private:
    float angleZ_, deltaAngleZ_;
};

}  // namespace engine
