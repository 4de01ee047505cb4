#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "tests/support/png_file.h"
#include "tests/support/test_game.h"

namespace engine {

// Readable failure messages for the geometry types.
inline void PrintTo(Vec2 p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(Size s, std::ostream* out) {
    *out << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{x " << r.origin.x << ", y " << r.origin.y << ", " << r.size.width << " x "
         << r.size.height << "}";
}
inline void PrintTo(Color3 c, std::ostream* out) {
    *out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

}  // namespace engine

namespace klondike::testing {

// The two phone designs the overlays are laid out for (320 wide, content scale 2).
struct Design {
    const char* name;
    float height;  // design units
};
inline const Design kDesigns[] = {{"tall", 568.f}, {"short", 480.f}};
inline void PrintTo(const Design& design, std::ostream* out) {
    *out << "320 x " << design.height;
}

// Pixel sizes of the dialog pictures written for the tests (design units are half).
inline constexpr int kSettingDialogPixelsW = 560;
inline constexpr int kSettingDialogPixelsH = 360;
inline constexpr int kReviewDialogPixelsW = 600;
inline constexpr int kReviewDialogPixelsH = 400;

// A fresh engine context with a phone view of one design, a running scene, a fresh game manager
// and stand-in pictures of known sizes in a temporary asset root.
class OverlayStage {
  public:
    explicit OverlayStage(const Design& design);
    ~OverlayStage();
    OverlayStage(const OverlayStage&) = delete;
    OverlayStage& operator=(const OverlayStage&) = delete;

    float w() const { return context().visibleSize().width; }
    float h() const { return context().visibleSize().height; }
    engine::Context& context() const { return world_.context(); }
    engine::Scene* scene() const { return scene_; }

    // Runs frames of 1/60 s.
    void frames(int count);
    // Runs whole frames of 1/60 s for this many seconds (rounded to frames).
    void advance(float seconds);

    // A touch at a point in design units (origin bottom left).
    engine::Touch touchAt(float x, float y) const;
    // Debug-log lines written since the last call.
    std::vector<std::string> takeLog() { return context().log().take(); }

  private:
    TestGame world_;
    engine::Scene* scene_ = nullptr;
};

// Test names for a table of cases crossed with the designs: "<case>_<design>".
template <class Case>
std::string caseName(const ::testing::TestParamInfo<std::tuple<Case, Design>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

inline std::string designName(const ::testing::TestParamInfo<Design>& info) {
    return info.param.name;
}

}  // namespace klondike::testing
