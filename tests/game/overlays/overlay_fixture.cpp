/*
 * Sets up and tears down the surroundings of an overlay test. The constructor works in a fixed
 * order: context with the picture directory, view, fresh game manager, running scene, then one
 * frame and an emptied log. After that a test moves time only through frames and advance.
 */
#include "overlay_fixture.h"

#include <cmath>
#include <memory>

#include "engine/view.h"
#include "game/app/game_manager.h"

namespace klondike::testing {

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kDesignWidth = 320.f;
constexpr float kContentScale = 2.f;

engine::Context::Config configFor(const TempDir& assets) {
    engine::Context::Config config;
    config.assetRoot = assets.path().string();
    config.platform = engine::Platform::Android;
    return config;
}

// The pictures the overlays load, written once per test process (they are only read).
const TempDir& pictures() {
    // The lambda runs on first use only; the directory it holds is a static too, so it is removed
    // when the process ends.
    static const TempDir* dir = [] {
        static TempDir made;
        writePng(made.path(), "str/clear_text.png", 420, 384);
        writePng(made.path(), "str/victory.png", 512, 416);
        writePng(made.path(), "str/winner.png", 512, 384);
        for (const char* name : {"frm/setting_dialog.png", "frm/setting_dialog_en.png"}) {
            writePng(made.path(), name, kSettingDialogPixelsW, kSettingDialogPixelsH);
        }
        for (const char* name : {"frm/review_dialog.png", "frm/review_dialog_en.png"}) {
            writePng(made.path(), name, kReviewDialogPixelsW, kReviewDialogPixelsH);
        }
        return &made;
    }();
    return *dir;
}

}  // namespace

OverlayStage::OverlayStage(const Design& design) : context_(configFor(pictures())) {
    // The frame is in pixels: the tall design of 320 x 568 units gets 640 x 1136.
    auto view = std::make_unique<engine::View>(
        "test", engine::Size(kDesignWidth * kContentScale, design.height * kContentScale));
    view->setDesignResolutionSize(kDesignWidth, design.height, engine::View::Policy::ShowAll);
    view->setContentScaleFactor(kContentScale);
    context_.setView(std::move(view));

    GameManager::resetForTests();
    GameManager::getInstance();

    scene_ = engine::Scene::create();
    context_.stage().runWithScene(scene_);
    frames(1);
    // Drops the lines written during setup, so a test's first takeLog returns only its own.
    takeLog();
}

OverlayStage::~OverlayStage() {
    // Runs before the members are destroyed, so the manager is reset while the context still
    // exists.
    GameManager::resetForTests();
}

void OverlayStage::frames(int count) {
    for (int i = 0; i < count; ++i) {
        context_.stage().step(kFrame);
    }
}

void OverlayStage::advance(float seconds) {
    // Rounding matters because a product such as 0.95f * 60 can fall just below 57, and truncation
    // would then lose a frame.
    frames(static_cast<int>(std::lround(seconds * 60.f)));
}

engine::Touch OverlayStage::touchAt(float x, float y) const {
    engine::Touch touch;
    // View coordinates: origin top left, y down, in design units.
    touch.begin(0, engine::Vec2(x, y), engine::Vec2(x, h() - y));
    return touch;
}

}  // namespace klondike::testing
