#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_frames/frame_figures.h"
#include "engine/geometry.h"
#include "engine/picture_disk_cache.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/sdl_font_backend.h"
#include "engine/touch_driver.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "tests/support/test_game.h"

namespace bench {

// The android-720x1280 profile.
inline constexpr int kFrameWidth = 720;
inline constexpr int kFrameHeight = 1280;
// Frames for a card move to end and "PLACED" to be handled.
inline constexpr float kMoveSettleSeconds = 0.3f;

// The game started as the desktop host starts it for a script: the host session on a fresh store
// in a temporary directory, the stand-in pack, the recording audio, SDL fonts, a seeded random
// source, the profile's view, the application launched; frames drawn offscreen at the frame size.
// Given a picture cache directory it draws as the window does (see game_frames.cpp). Touches and
// frames go through the session's touch driver, each frame timed and drawn.
class GameRun {
  public:
    GameRun(int settingFlag, const std::string& pictureCache);
    ~GameRun();

    const std::string& error() const { return error_; }
    // An error when the frame on the target is not what a whole drawing of the stage gives
    // (incremental drawing must leave nothing behind); "" when it is.
    std::string checkLastFrame();
    // Frames from now on are timed into times (null: not timed).
    void record(FrameTimes* times) { times_ = times; }

    // Touches (design units) and frames, each frame timed when recorded and drawn.
    engine::TouchDriver& touches() { return world_->touches(); }
    void frame() { touches().frames(1); }
    void advance(float seconds) { touches().advance(seconds); }
    bool waitForPlay();
    // Down, a hold, moves in `steps` frames to `to`, up; then the cards settle.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6);
    void tap(engine::Vec2 at) { touches().tap(at); }

    klondike::MainScene* scene() { return klondike::MainScene::current(); }
    klondike::KlondikeDealer& dealer() { return *scene()->getCardDealer(); }

    // Gives the dealt cards new identities (the pictures stay as dealt; the rules read the IDs).
    // columns[c] lists column c from its top card down, stock the stock from its top down; -1
    // or a missing entry is any card not named elsewhere.
    void arrange(const std::array<std::vector<int>, 7>& columns, const std::vector<int>& stock);
    int foundationCards();
    // Plays by taps and stock touches, sending cards to the foundations, until only `leave`
    // cards are off them; false when it gets stuck. Needs a table that allows it.
    bool playOut(int leave);
    // Particles of the fireworks on the table now.
    int particles();

  private:
    // One frame: the input of this frame, the step, the drawing, timed when recorded.
    void timedFrame(const engine::TouchDriver::Input& input);
    // Taps a column top or the waste's top card that can go to a foundation.
    bool playOneToFoundation();

    std::string error_;
    engine::FontLibrary fonts_;
    engine::SdlFontBackend fontBackend_{fonts_};
    std::unique_ptr<klondike::testing::TestGame> world_;
    std::unique_ptr<engine::PictureDiskCache> pictures_;
    std::unique_ptr<engine::OffscreenTarget> target_;
    FrameTimes* times_ = nullptr;
};

// A winnable table: aces to sevens in the columns, layer by layer from the top in rank order, so
// that every column top can go to a foundation; eights to kings in the stock in groups of three
// that come out with the card that fits first on top.
void arrangeWinnable(GameRun& run);

}  // namespace bench
