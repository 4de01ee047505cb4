#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"

namespace enginetest {

// 1/60 s, the frame time of the loop.
constexpr float kFrame = 1.0f / 60.0f;

// A fresh context per test with a 320 x 480 design view on a 640 x 960 surface (content scale 2),
// and a running scene.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        auto view = std::make_unique<engine::View>("test", engine::Size(640, 960));
        view->setDesignResolutionSize(320, 480);
        view->setContentScaleFactor(2.0f);
        context_.setView(std::move(view));
        scene_ = engine::Scene::create();
        context_.stage().runWithScene(scene_);
    }

    engine::Context& context() { return context_; }
    engine::Stage& stage() { return context_.stage(); }
    engine::Scene* scene() { return scene_; }

    // Runs n frames of dt.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            context_.stage().step(dt);
        }
    }

    // A touch at a point in design units (GL), sent as the surface pixel the host would send.
    engine::Vec2 pixel(float x, float y) { return context_.view()->designToPixel({x, y}); }
    void down(float x, float y) { context_.events().touchBegan(pixel(x, y)); }
    void move(float x, float y) { context_.events().touchMoved(pixel(x, y)); }
    void up(float x, float y) { context_.events().touchEnded(pixel(x, y)); }
    void tap(float x, float y) {
        down(x, y);
        frames(1);
        up(x, y);
        frames(1);
    }

    std::vector<std::string> logLines() { return context_.log().take(); }

  private:
    engine::Context context_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace enginetest
