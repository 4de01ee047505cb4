// The worst frame the game draws, offscreen at 720 x 1280 in the software renderer: the felt,
// 52 cards (seven fanned columns, stock, waste, foundations), 120 firework particles turned
// along their rays, 10 labels and the dimming rectangle of the result screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/color_layer.h"
#include "engine/context.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/sdl_font_backend.h"
#include "engine/sprite.h"
#include "engine/view.h"

namespace {

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr float kDesignWidth = 320.0f;
constexpr int kParticles = 120;
constexpr int kLabels = 10;
constexpr const char* kSuits = "shcd";

// Maps 0 to 51 onto a frame name, thirteen cards to a suit: 0 gives s01.png, and 14 gives suit 14
// / 13 = 1 and number 14 % 13 + 1 = 2, so h02.png. From 52 on there is no suit letter, so callers
// must stay below it.
std::string cardFrame(int card) {
    char name[16];
    std::snprintf(name, sizeof(name), "%c%02d.png", kSuits[card / 13], card % 13 + 1);
    return name;
}

// The context, scene and target of the worst frame.
struct WorstFrame {
    engine::Context context;
    engine::FontLibrary fonts;
    engine::SdlFontBackend backend{fonts};
    std::unique_ptr<engine::OffscreenTarget> target;

    WorstFrame() : context(config()) {
        context.setView(
            std::make_unique<engine::View>("bench", engine::Size(kFrameWidth, kFrameHeight)));
        engine::View& view = *context.view();
        view.setContentScaleFactor(2.0f);
        // Keeps the shape of the frame: 1280 * 320 / 720 gives a design height of about 568.9
        // units.
        view.setDesignResolutionSize(kDesignWidth, kFrameHeight * kDesignWidth / kFrameWidth);
        context.setFontBackend(&backend);
        // The sheet must be loaded before build() runs, because build() makes its sprites by frame
        // name.
        context.frames().addFramesFromFile("SolitaireType-0001-default.plist");
        context.stage().runWithScene(build(view.getVisibleSize()));
        context.stage().step(1.0f / 60);
        target = std::make_unique<engine::OffscreenTarget>(fonts, kFrameWidth, kFrameHeight);
    }

    static engine::Context::Config config() {
        engine::Context::Config c;
        c.assetRoot = KLONDIKE_PACK_DIR;
        c.platform = engine::Platform::Android;
        return c;
    }

    static engine::Scene* build(engine::Size size) {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* felt = engine::Sprite::create("bg/back_ground1.jpg");
        felt->setPosition(size.width / 2, size.height / 2);
        scene->addChild(felt, -1);
        int card = 0;
        // Counts every card placed, backs included, and uses the count as the z-order, so a later
        // card lies over an earlier one. A caller's cardFrame(card) is evaluated before the call
        // raises the count, so a face takes the number of its own place.
        auto place = [&](const std::string& frame, float x, float y) {
            engine::Sprite* sprite = engine::Sprite::createWithFrameName(frame);
            sprite->setScale(0.5f);  // as the game shows its cards
            sprite->setPosition(x, y);
            scene->addChild(sprite, card++);
        };
        // Seven columns of 1 to 7 cards, backs under a face, fanned downwards.
        for (int column = 0; column < 7; ++column) {
            for (int depth = 0; depth <= column; ++depth) {
                // Column 1 places a back as card 1 and then card 2, s03.png, as its face. The
                // seven columns use up 28 numbers, so the stock starts at 28 and the waste at 40,
                // d02.png.
                place(depth < column ? "z01.png" : cardFrame(card), 26 + column * 44.6f,
                      400 - depth * 14.0f);
            }
        }
        for (int i = 0; i < 12; ++i) {  // stock
            place("z01.png", 294, 500);
        }
        for (int i = 0; i < 3; ++i) {  // waste, fanned
            place(cardFrame(card), 200 + i * 14.0f, 500);
        }
        for (int pile = 0; pile < 4; ++pile) {  // foundations
            for (int i = 0; i < 2; ++i) {
                place(cardFrame(card), 26 + pile * 44.6f, 500);
            }
        }
        // The piles above placed 28 + 12 + 3 + 8 = 51 cards, so this runs once, for card 51
        // (d13.png) at x 90. The start value is copied into i, so raising card inside place() does
        // not disturb the loop.
        for (int i = card; i < 52; ++i) {
            place(cardFrame(i), 40 + (i % 5) * 50.0f, 120);
        }
        engine::ColorLayer* dim = engine::ColorLayer::create(engine::Color4(0, 0, 0, 128));
        // Above the cards, whose z-orders end at 51, and below the sparks at 200 and the labels at
        // 300.
        scene->addChild(dim, 100);
        for (int i = 0; i < kParticles; ++i) {
            engine::Sprite* spark =
                engine::Sprite::createWithFrameName("particle_" + std::to_string(i % 4) + ".png");
            spark->setScale(0.2f);
            spark->setRotation(i * 3.0f);
            spark->setOpacity(static_cast<uint8_t>(255 - i));
            spark->setPosition(160 + (i % 12) * 11.0f - 60, 280 + (i / 12) * 17.0f - 80);
            scene->addChild(spark, 200);
        }
        for (int i = 0; i < kLabels; ++i) {
            engine::Label* label =
                engine::Label::create(i % 2 ? "Time 12:34" : "スコア 1234", "HiraKakuProN-W6", 14);
            label->setPosition(size.width / 2, 60 + i * 48.0f);
            scene->addChild(label, 300);
        }
        return scene;
    }
};

void BM_WorstCaseFrame(benchmark::State& state) {
    WorstFrame frame;
    frame.target->render(frame.context.stage());  // decodes pictures and sets the labels
    for (auto _ : state) {
        frame.target->render(frame.context.stage());
        benchmark::DoNotOptimize(frame.target->pixels().data());
    }
    state.counters["pixels"] = static_cast<double>(frame.target->renderer().canvas().lastPixels());
    state.counters["calls"] = static_cast<double>(frame.target->renderer().canvas().lastOps());
}
BENCHMARK(BM_WorstCaseFrame)->Unit(benchmark::kMillisecond);

// The first frame of a start: the sheet and the felt decoded and resampled, labels set.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Made anew inside the timed loop, so building the context and scene and tearing them down
        // count as well.
        WorstFrame frame;
        frame.target->render(frame.context.stage());
        benchmark::DoNotOptimize(frame.target->pixels().data());
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
