// The table effects drawn when a game ends: the dimming and the fireworks.
#include <cmath>
#include <cstdio>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "game/dealer/dealer.h"

namespace klondike {

namespace {

// Dimming: fades in to half opacity, out again on request.
constexpr uint8_t kDimOpacity = 128;
constexpr float kDimInDuration = 0.5f;
constexpr float kDimOutDuration = 0.25f;

// Fireworks: 20 rays 18 degrees apart, 6 particles each, zig-zagging by 9 degrees.
constexpr int kRayCount = 20;
// The 20 rays of 6 make 120 sprites for each burst.
constexpr int kParticlesPerRay = 6;
constexpr float kRayStep = 18.0f;
constexpr float kOddDirection = 90.0f;
constexpr float kEvenDirection = 99.0f;
constexpr float kBurstRadius = 125.0f;
constexpr float kParticleScale = 0.2f;
constexpr float kParticleDuration = 0.75f;
constexpr float kParticleEaseRate = 5.0f;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

// Switching off finds the rectangle by its tag, so nothing happens when none is on the table. The
// node stays a child until its fade ends and then removes itself.
void Dealer::dimField(bool on) {
    if (!on) {
        engine::Node* dim = getChildByTag(kDimTag);
        if (dim != nullptr) {
            dim->runAction(engine::Sequence::create({
                engine::FadeTo::create(kDimOutDuration, 0),
                engine::RemoveSelf::create(),
            }));
        }
        return;
    }
    const engine::Size size = engine::ctx().visibleSize();
    engine::Sprite* dim = engine::Sprite::create();
    // The sprite is created without a picture, so this rectangle gives it its size, that of the
    // visible screen.
    dim->setTextureRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
    dim->setPosition(size.width / 2.0f, size.height / 2.0f);
    dim->setColor(engine::Color3::BLACK);
    // Starts fully transparent so that the fade below has a range to run through, from 0 up to
    // 128.
    dim->setOpacity(0);
    dim->setTag(kDimTag);
    dim->setLocalZOrder(kEffectZOrder);
    dim->runAction(engine::FadeTo::create(kDimInDuration, kDimOpacity));
    addChild(dim, kEffectZOrder, kDimTag);
}

void Dealer::renderHanabiEffect(engine::Vec2 pos, int8_t kind) {
    char frame[32];
    // The int8_t is promoted to int, so %d prints its number; even "particle_-128.png" fits the 32
    // bytes.
    std::snprintf(frame, sizeof frame, "particle_%d.png", kind);
    for (int k = 0; k < kRayCount; ++k) {
        // Zero or negative, so subtracting it below adds to the angle: ray 5 has n = -90 and flies
        // towards 180 degrees, with its even particles at 189.
        const float n = -kRayStep * static_cast<float>(k);
        for (int i = 1; i <= kParticlesPerRay; ++i) {
            const float direction = (i % 2 == 1 ? kOddDirection : kEvenDirection) - n;
            // Particles of one ray end at even steps from the centre: i = 1 travels about 20.8
            // units, i = 3 travels 62.5 and i = 6 the full 125.
            const float distance =
                static_cast<float>(i) * kBurstRadius / static_cast<float>(kParticlesPerRay);
            const float radians = direction * kDegreesToRadians;
            const engine::Vec2 offset(distance * std::cos(radians), distance * std::sin(radians));

            engine::Sprite* particle = engine::Sprite::createWithFrameName(frame);
            particle->setRotation(n);
            particle->setPosition(pos);
            particle->setScale(kParticleScale);
            particle->setLocalZOrder(kEffectZOrder);
            // Move and fade run side by side for the same 0.75 seconds, so each particle is
            // removed just as it becomes invisible.
            particle->runAction(engine::Sequence::create({
                engine::Spawn::create({
                    engine::EaseOut::create(engine::MoveBy::create(kParticleDuration, offset),
                                            kParticleEaseRate),
                    engine::FadeTo::create(kParticleDuration, 0),
                }),
                engine::RemoveSelf::create(),
            }));
            addChild(particle, kEffectZOrder);
        }
    }
}

}  // namespace klondike
