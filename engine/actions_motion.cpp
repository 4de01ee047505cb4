/*
 * Animates position, rotation, scale and the card turn. Apart from OrbitTurn, which is given its
 * starting angle, the actions read the node's value in startWithTarget() and compute each update
 * from it. Values set by other code in the meantime are therefore overwritten.
 */
#include "engine/actions_motion.h"

#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {

// Returns b itself at the end, because a + (b - a) can differ from b in floating point.
float lerp(float a, float b, float t) {
    return t >= 1.0f ? b : a + (b - a) * t;
}

}  // namespace

MoveTo* MoveTo::create(float d, Vec2 position) {
    return autoreleased(new MoveTo(d, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(float d, Vec2 delta) {
    return autoreleased(new MoveBy(d, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    target_->setPosition(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float d, float degrees) {
    return autoreleased(new RotateBy(d, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// From 30 degrees with a delta of 90, t = 0.5 gives 75. The sum is not wrapped here, so 350 plus
// 20 is passed on as 370.
void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float d, float scale) {
    return autoreleased(new ScaleTo(d, scale, scale));
}

ScaleTo* ScaleTo::create(float d, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(d, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// The axes are blended separately, so a node with unequal scales still reaches a uniform end
// scale.
void ScaleTo::update(float t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

// The unnamed parameters are the radius and x-angle values, which are dropped here.
OrbitTurn* OrbitTurn::create(float d, float, float, float angleZ, float deltaAngleZ, float, float) {
    return autoreleased(new OrbitTurn(d, angleZ, deltaAngleZ));
}

void OrbitTurn::update(float t) {
    constexpr double kDegrees = 3.14159265358979323846 / 180.0;
    // From 0 with a delta of 180, t = 0.5 gives 90 degrees and a turn of 0, and t = 1 gives -1.
    const double angle = static_cast<double>(angleZ_) + static_cast<double>(deltaAngleZ_) * t;
    double turn = std::cos(angle * kDegrees);
    // Snap the values that rounding blurs: edge-on and facing.
    if (std::fabs(turn) < 1e-6) {
        turn = 0.0;
    } else if (std::fabs(turn - 1.0) < 1e-6) {
        turn = 1.0;
    } else if (std::fabs(turn + 1.0) < 1e-6) {
        turn = -1.0;
    }
    target_->setTurn(static_cast<float>(turn));
}

}  // namespace engine
