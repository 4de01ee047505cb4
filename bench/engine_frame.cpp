// One frame of the heaviest scene the game makes: 52 cards each moving, 120 firework particles
// each running a spawn of an eased move and a fade, and 10 labels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace {

constexpr int kCards = 52;
constexpr int kRays = 20;
constexpr int kParticlesPerRay = 6;
constexpr int kLabels = 10;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that the actions never end while the benchmark runs.
constexpr float kEndless = 1.0e6f;

struct HeavyScene {
    engine::Context context;
    engine::Node* table = nullptr;

    explicit HeavyScene(float duration) {
        auto view = std::make_unique<engine::View>("bench", engine::Size(640, 1138));
        view->setDesignResolutionSize(320, 568.8889f);
        view->setContentScaleFactor(2.0f);
        context.setView(std::move(view));
        engine::Scene* scene = engine::Scene::create();
        context.stage().runWithScene(scene);
        table = engine::Layer::create();
        scene->addChild(table);
        for (int i = 0; i < kCards; ++i) {
            engine::Sprite* card =
                engine::Sprite::createRect(engine::Size(44, 60), engine::Color3::WHITE);
            card->setPosition(20.0f + static_cast<float>(i % 7) * 45.0f,
                              400.0f - static_cast<float>(i / 7) * 20.0f);
            card->setLocalZOrder(i);
            card->runAction(engine::MoveTo::create(duration, engine::Vec2(160, 500)));
            table->addChild(card);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto* label = engine::Label::create("Score " + std::to_string(i * 1000), "sans", 15);
            label->setPosition(160, 20.0f + 20.0f * static_cast<float>(i));
            scene->addChild(label, 1);
        }
        burst(duration);
        context.stage().step(kFrame);  // the first frame starts everything
    }

    // The fireworks: 20 rays of 6 particles, each flying out and fading.
    void burst(float duration) {
        for (int k = 0; k < kRays; ++k) {
            const float n = -18.0f * static_cast<float>(k);
            for (int i = 1; i <= kParticlesPerRay; ++i) {
                const float degrees = (i % 2 == 1 ? 90.0f : 99.0f) - n;
                const float distance = static_cast<float>(i) * 125.0f / 6.0f;
                const float radians = degrees * 0.017453292f;
                engine::Sprite* particle =
                    engine::Sprite::createRect(engine::Size(32, 32), engine::Color3(255, 200, 0));
                particle->setRotation(n);
                particle->setPosition(160, 400);
                particle->setScale(0.2f);
                particle->runAction(engine::Sequence::create(
                    {engine::Spawn::create(
                         {engine::EaseOut::create(
                              engine::MoveBy::create(duration,
                                                     engine::Vec2(distance * std::cos(radians),
                                                                  distance * std::sin(radians))),
                              5.0f),
                          engine::FadeTo::create(duration, 0)}),
                     engine::RemoveSelf::create()}));
                table->addChild(particle, 100);
            }
        }
    }
};

// Stage::step of the scene with every action running.
void BM_HeavySceneStep(benchmark::State& state) {
    HeavyScene heavy(kEndless);
    for (auto _ : state) {
        heavy.context.stage().step(kFrame);
    }
    state.counters["actions"] = kCards + kRays * kParticlesPerRay;
}
BENCHMARK(BM_HeavySceneStep);

// The draw commands of the same scene (what the renderer consumes each drawn frame).
void BM_HeavySceneDrawList(benchmark::State& state) {
    HeavyScene heavy(kEndless);
    for (auto _ : state) {
        benchmark::DoNotOptimize(heavy.context.stage().buildDrawList().size());
    }
}
BENCHMARK(BM_HeavySceneDrawList);

// Bursts as the game runs them, on top of the scene above: every 46 frames 120 particles are
// created, and they remove themselves after 0.75 s. One iteration is one frame.
void BM_FireworksBurstPerFrame(benchmark::State& state) {
    HeavyScene heavy(kEndless);
    constexpr int kBurstFrames = 46;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kBurstFrames == 0) {
            heavy.burst(0.75f);
        }
        heavy.context.stage().step(kFrame);
    }
}
BENCHMARK(BM_FireworksBurstPerFrame);

}  // namespace
