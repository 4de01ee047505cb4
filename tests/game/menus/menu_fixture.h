#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/recording_audio.h"
#include "engine/scene.h"
#include "tests/support/test_game.h"

namespace engine {

// Readable failure messages for the geometry types.
inline void PrintTo(Vec2 p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(Size s, std::ostream* out) {
    *out << s.width << " x " << s.height;
}
inline void PrintTo(Color3 c, std::ostream* out) {
    *out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

}  // namespace engine

namespace klondike::testing {

using Strings = std::vector<std::string>;
// Store contents as the store prints them: key -> "12", "true", ...
using Entries = std::map<std::string, std::string>;

// The two phone designs (320 wide, content scale 2) with the background type the start-up code
// gives each.
struct Design {
    const char* name;
    float height;  // design units
    int bgType;
};
inline const Design kTall{"tall", 568.f, 1};
inline const Design kShort{"short", 480.f, 2};
inline const Design kDesigns[] = {kTall, kShort};

inline std::string designName(const ::testing::TestParamInfo<Design>& info) {
    return info.param.name;
}

// Tag of the plain scene that stands for the game scene beneath the screens.
inline constexpr int kGameSceneTag = 100;

// Every case: a fresh engine context whose settings store lives in a fresh temporary directory,
// a phone view of one design, the stand-in asset pack (real picture sizes), a fresh game manager
// with the menu screens registered, and a plain game scene running.
class MenuTest : public ::testing::Test {
  public:
    void TearDown() override;

    // Builds the context for a design; japanese sets the manager's language flag. Values in
    // `stored` are written (and flushed) before the manager is created.
    void start(const Design& design, bool japanese = false,
               const std::map<std::string, int>& stored = {});

    engine::Context& context() const { return world_->context(); }
    engine::Stage& stage() { return context().stage(); }
    engine::RecordingAudio& audio();
    float w() const { return context().visibleSize().width; }
    float h() const { return context().visibleSize().height; }
    engine::Scene* gameScene() const { return game_.get(); }
    int runningTag() const;

    // Frames of 1/60 s.
    void frames(int count);
    // Whole frames of 1/60 s for this many seconds (rounded to frames).
    void advance(float seconds);

    // Touch phases at a point in design units (origin bottom left), through the engine's events.
    void press(engine::Vec2 point);
    void moveTo(engine::Vec2 point);
    void release(engine::Vec2 point);
    // Press, one frame, release, one frame.
    void tap(engine::Vec2 point);
    // The back key released, then one frame.
    void backKey();

    // Opens a screen through the game manager and lets its transition end.
    void openOptions();
    void openHelp();
    // The screen layer of the running scene (null if the running scene holds none).
    template <class Layer>
    Layer* screen() const {
        engine::Scene* running = context().stage().getRunningScene();
        if (running == nullptr || running->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<Layer*>(running->getChildren().front().get());
    }

    Strings takeLog() { return context().log().take(); }
    // What a second store on the same directory reads from disk: only flushed values.
    Entries persisted() const;

  private:
    // A touch phase handed to the session at a design point, without a frame.
    void touch(engine::HostEvent::Kind phase, engine::Vec2 point);

    std::unique_ptr<TestGame> world_;
    engine::RefPtr<engine::Scene> game_;
};

// Whether lines holds line.
bool contains(const Strings& lines, const std::string& line);
// "a | b | c" for failure messages.
std::string joined(const Strings& lines);

}  // namespace klondike::testing
