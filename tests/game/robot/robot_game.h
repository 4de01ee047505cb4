#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dealer_table.h"
#include "engine/context.h"
#include "engine/geometry.h"
#include "tests/support/test_game.h"

namespace klondike {
class KlondikeDealer;
class MainScene;
}  // namespace klondike

namespace klondike::robot {

// How a game starts.
struct GameStart {
    uint64_t seed = 1;
    int settingFlag = 76;  // normal layout, panel shown; 76 draws three, 92 draws one
    // The design's height in units (320 wide): 568 for a tall phone, 480 for a short one.
    float designHeight = 568.f;
};

inline constexpr int kDrawThreeFlags = 76;
inline constexpr int kDrawOneFlags = 92;

// The whole game on a fresh engine context, as a phone runs it: the settings store in a fresh
// temporary directory (an earlier start recorded, so no first-run dialog), a view with the design
// (320 x 568 unless asked, 640 x 1136 pixels) at content scale 2, the stand-in asset pack, a seeded
// random source, a fresh game manager. Input goes only through the engine's touch events in view
// pixels, at points read from the table and the node tree; time advances only through the stage's
// frames.
class RobotGame {
  public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit RobotGame(const GameStart& how);
    ~RobotGame();
    RobotGame(const RobotGame&) = delete;
    RobotGame& operator=(const RobotGame&) = delete;

    // The next run on the same store, as a phone starts the game again: after a quit (the game
    // is written as it stands, as on leaving the app) or after the process was killed (nothing
    // more is written). The new run's scene has had its first frame.
    void relaunch(bool quit);

    engine::Context& context() { return game_->context(); }
    MainScene& scene() { return *scene_; }
    KlondikeDealer& dealer();
    Table table();

    // Frames of 1/60 s. After each, every card is checked to lie in exactly one pile; the first
    // breach is kept (see partitionFault) and the clock watcher is told the time.
    void frames(int count);
    // No node of the running scene runs an action (cards, buttons, delayed call-backs).
    bool idle();
    // Frames until idle; false when still busy after `limit` seconds.
    bool waitIdle(float limit);
    // The first card-partition breach seen by frames(), or "".
    const std::string& partitionFault() const { return partitionFault_; }

    // A point of the dealer's space (a resting position) as a view pixel.
    engine::Vec2 pixelOfDealerPoint(engine::Vec2 point);
    // The centre of a node as a view pixel.
    engine::Vec2 pixelOfNode(const engine::Node& node);
    // Where a finger picks up the card `depth` below the top of a pile: the top card's centre or
    // the visible strip of a covered card. Null when the pile has no such card.
    std::optional<engine::Vec2> pickPoint(PileRef pile, int depth);
    // Where a finger drops cards on a pile: its top card, or the pile's picture when empty.
    std::optional<engine::Vec2> dropPoint(PileRef pile);
    // The stock's top card, or its picture when empty.
    std::optional<engine::Vec2> stockPoint();
    // A menu item of the scene (menu tag, item tag); null when the menu or item is absent or the
    // menu is still moving.
    std::optional<engine::Vec2> menuItemPoint(int menuTag, int itemTag);

    // Touch phases in view pixels, each followed by one frame.
    void down(engine::Vec2 pixel);
    void moveTo(engine::Vec2 pixel);
    void up(engine::Vec2 pixel);
    // Down, one frame, up, one frame.
    void tap(engine::Vec2 pixel);
    // Down, a hold of 4 frames (past 0.05 s), 4 moves to `to`, up.
    void drag(engine::Vec2 from, engine::Vec2 to);
    // Taps that slide: down, at once 20 units aside and up (within 0.05 s); or down, a hold of
    // 4 frames, 4 units aside on both axes and up.
    void flick(engine::Vec2 pixel);
    void wobble(engine::Vec2 pixel);

    // Cards of the columns and the cells' top cards that carry a highlight.
    int litCards();
    // Breaches of the panel: while a game is in play with the panel shown, the time, score and
    // move texts show the scene's elapsedTime, score and playMoveCount.
    std::vector<std::string> panelBreaches();
    // Breaches of the resting cards (see robot::restingBreaches).
    std::vector<std::string> restingBreaches();

    // Called after each frame with the scene's elapsed seconds (the robot follows the time
    // penalty with it).
    std::function<void(int)> onClock;
    // Called right after a touch begins or ends is dispatched, before the frame that follows (the
    // robot books the move it expects at the moment the game makes it).
    std::function<void()> onTouchDown;
    std::function<void()> onTouchUp;

  private:
    // Starts the game scene on the session and hooks the robot's checks to its frames and
    // touches.
    void startScene();
    // One frame of the session's clock, then the checks above.
    void checkedFrame();

    testing::GameSetup setup_;
    std::unique_ptr<testing::TestGame> game_;
    MainScene* scene_ = nullptr;
    std::string partitionFault_;
};

// Seconds as the panel writes them: "m:ss".
std::string clockText(int seconds);

}  // namespace klondike::robot
