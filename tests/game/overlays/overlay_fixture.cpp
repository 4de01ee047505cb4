/*
 * Builds the small game world that the overlay tests run in and moves its clock. The constructor
 * sets up a game with generated pictures and the chosen design, starts an empty scene and runs one
 * frame, so that a test begins with a running scene and an empty log. Time passes only through
 * frames and advance.
 */
#include "overlay_fixture.h"

#include <cmath>
#include <memory>

#include "engine/view.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"

namespace klondike::testing {

namespace {

constexpr float kFrame = 1.f / 60.f;

// The pictures the overlays load, written once per test process (they are only read).
const TempDir& pictures() {
    // The lambda runs once, on the first call. Its directory is static too, so the pointer stays
    // valid after the lambda returns.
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

GameSetup setupFor(const Design& design) {
    // Only the height differs between designs; the width is the game's own constant.
    GameSetup setup;
    setup.assetRoot = pictures().str();
    setup.design = engine::Size(design::kWidth, design.height);
    return setup;
}

}  // namespace

OverlayStage::OverlayStage(const Design& design) : world_(setupFor(design), "klondike-overlay") {
    GameManager::getInstance();
    scene_ = engine::Scene::create();
    context().stage().runWithScene(scene_);
    frames(1);
    takeLog();
}

OverlayStage::~OverlayStage() = default;

void OverlayStage::frames(int count) {
    for (int i = 0; i < count; ++i) {
        context().stage().step(kFrame);
    }
}

void OverlayStage::advance(float seconds) {
    // Rounds instead of truncating, so a float product just under a whole number does not lose a
    // frame: 0.25 s is 15 frames.
    frames(static_cast<int>(std::lround(seconds * 60.f)));
}

// Example on the tall design: y = 200 from the bottom becomes 568 - 200 = 368 from the top in view
// coordinates.
engine::Touch OverlayStage::touchAt(float x, float y) const {
    engine::Touch touch;
    // View coordinates: origin top left, y down, in design units.
    touch.begin(0, engine::Vec2(x, y), engine::Vec2(x, h() - y));
    return touch;
}

}  // namespace klondike::testing
