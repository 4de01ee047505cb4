/*
 * Animates opacity and colour by blending 8-bit channels. An action reads the node's value when it
 * starts, and its updates blend from that stored value rather than from the last result, so
 * rounding errors do not add up.
 */
#include "engine/actions_color.h"

#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {

// From 100 to 200 at t = 0.25 this gives 125; from 255 to 0 at t = 0.5 it gives 127.5, rounded to
// 128.
uint8_t mix(uint8_t a, uint8_t b, float t) {
    if (t >= 1.0f) {
        return b;
    }
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

}  // namespace

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    return autoreleased(new FadeTo(d, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(mix(start_, end_, t));
}

// The fade begins at the node's present opacity, not at 0.
FadeIn* FadeIn::create(float d) {
    return autoreleased(new FadeIn(d));
}

FadeOut* FadeOut::create(float d) {
    return autoreleased(new FadeOut(d));
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(d, Color3(r, g, b)));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    target_->setColor(
        Color3(mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)));
}

}  // namespace engine
