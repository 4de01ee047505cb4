#pragma once

// A fresh engine world for card and table tests: a context with a phone view (320 design units
// wide, content scale 2), a running scene, a seeded random source, and stand-in pictures of known
// sizes: the card sheet (faces, back and particles, 200 x 300 pixels each, so 100 x 150 design
// units) and the pile pictures (200 x 300 pixels). Header-only, shared by the card and the dealer
// tests.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "game/cards/card.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"

namespace klondike::testing {

// Frame names of the stand-in sheet: the 52 faces, the back and the four particles.
inline std::vector<std::string> sheetFrameNames() {
    std::vector<std::string> names;
    for (int n = 1; n <= 52; ++n) {
        names.push_back(Card::faceFrameName(n));
    }
    names.emplace_back("z01.png");
    for (int k = 0; k < 4; ++k) {
        names.push_back("particle_" + std::to_string(k) + ".png");
    }
    return names;
}

// The property list of the stand-in sheet: every frame 200 x 300 pixels in a grid.
inline std::string sheetXml() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>frames</key><dict>";
    const auto names = sheetFrameNames();
    for (size_t i = 0; i < names.size(); ++i) {
        const int x = static_cast<int>(i % 10) * 200;
        const int y = static_cast<int>(i / 10) * 300;
        xml += "<key>" + names[i] + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
               "," + std::to_string(y) +
               "},{200,300}}</string><key>offset</key><string>{0,0}</string>"
               "<key>rotated</key><false/><key>sourceSize</key><string>{200,300}</string></dict>";
    }
    xml +=
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>cards.png</string></dict></dict></plist>";
    return xml;
}

// Context, view and running scene for one test. Destroy before making another.
class TableWorld {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TableWorld(float designHeight, uint64_t seed = 1) {
        writePngHeader(assets_.path() / "cards.png", 2000, 2000);
        for (const char* file : {"bg/f01.png", "bg/f02.png", "bg/f03.png"}) {
            writePngHeader(assets_.path() / file, 200, 300);
        }
        engine::Context::Config config;
        config.assetRoot = assets_.path().string();
        context_ = std::make_unique<engine::Context>(config);
        auto view = std::make_unique<engine::View>("test", engine::Size(640, designHeight * 2));
        view->setSurfaceSize(640, designHeight * 2);
        view->setDesignResolutionSize(320, designHeight);
        view->setContentScaleFactor(2.0f);
        context_->setView(std::move(view));
        context_->random().seed(seed);
        context_->frames().addFramesFromText(sheetXml(), "cards.png");
        scene_ = engine::Scene::create();
        context_->stage().runWithScene(scene_);
        context_->stage().step(kFrame);
    }
    ~TableWorld() { context_.reset(); }

    engine::Context& context() { return *context_; }
    engine::Scene* scene() const { return scene_; }

    // Whole frames of 1/60 s.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            context_->stage().step(kFrame);
        }
    }
    // As many whole frames as fit in `seconds` (rounded to the nearest frame).
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Log lines written since the last call.
    std::vector<std::string> takeLog() { return context_->log().take(); }

  private:
    TempDir assets_{"klondike-table"};
    std::unique_ptr<engine::Context> context_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace klondike::testing
