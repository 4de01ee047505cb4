#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/geometry.h"
#include "engine/recording_audio.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_game.h"

namespace klondike::testing {

using Strings = std::vector<std::string>;

// Card names as tests write them: rank (A 2..9 T J Q K) then suit (s h c d), e.g. "Ts", "Kd".
int cardNamed(const std::string& name);
std::string nameOf(int cardId);

// One card as the table shows it.
struct CardState {
    int id = 0;
    bool up = false;
    engine::Vec2 rest;  // resting position
    int slot = 0;       // pile index (waste fan slot)
    bool operator==(const CardState& other) const;
};

// Every pile, bottom card first.
struct Table {
    std::array<std::vector<CardState>, 7> columns;
    std::array<std::vector<CardState>, 4> foundations;
    std::vector<CardState> waste;
    std::vector<CardState> stock;
    bool operator==(const Table& other) const;
    // "c0: 9s 8h [7c] | ..." with face-down cards in brackets, for failure messages.
    std::string describe() const;
};

// A table to arrange after the deal: each column's cards from the top down, and the stock from
// its top down (the order in which the stock gives them). "*" or a missing entry is any card not
// named elsewhere (the lowest free card IDs, in order).
struct Layout {
    std::array<std::string, 7> columns;
    std::string stock;
};

// How a case starts the program.
struct SceneStart {
    uint64_t seed = 7;
    // The stored start counter before this run; nullopt: no key (the very first start).
    std::optional<int> startUpCount = 3;
    bool reviewDone = false;
    int settingFlag = 76;
    int soundSetting = 0;
    // The winnable-deals option's key (none: not stored).
    bool winnableDeals = false;
    bool japanese = false;
    bool iOS = false;
    // Files of the asset pack taken away for this run (paths inside the pack).
    std::vector<std::string> missingPictures;
};

// Setting flags of the usual cases (bits 2 to 6 switch options off).
inline constexpr int kDrawThreeFlags = 76;  // normal layout, draw three, panel shown
inline constexpr int kDrawOneFlags = 92;    // the same with draw one
inline constexpr int kReverseBit = 4;
inline constexpr int kLeftHandedBit = 8;
inline constexpr int kDrawOneBit = 16;
inline constexpr int kHideParamBit = 32;
inline constexpr int kHideRateBit = 64;

// Each case runs on a fresh engine context: the settings store in a fresh temporary directory,
// a 640 x 1136 phone view (design 320 x 568, content scale 2), the stand-in asset pack, a seeded
// random source and a fresh game manager. Time advances only through the stage's 1/60 s frames.
// The helpers are public so that tables of cases can hold lambdas that call them.
class SceneTest : public ::testing::Test {
  public:
    static constexpr float kFrame = 1.f / 60.f;

    void TearDown() override;

    // Starts the program: writes the store, creates the scene and runs its first frame (entry).
    void start(const SceneStart& how = {});
    // start, then (optionally) arranges the dealt table and waits until play has begun.
    void startInPlay(const SceneStart& how = {}, const std::optional<Layout>& layout = {});

    MainScene& scene() { return *scene_; }
    KlondikeDealer& dealer() { return *scene_->getCardDealer(); }
    engine::Context& context() { return game_->context(); }
    engine::Store& store() { return context().store(); }
    engine::RecordingAudio& audio();

    void frames(int count);
    // Whole frames of 1/60 s for about this many seconds.
    void advance(float seconds);
    // Frames until the scene is in state 3 (at most `limit` seconds).
    void waitForPlay(float limit = 5.f);

    // Touch phases through the engine's events at a point in design units (origin bottom left),
    // each followed by one frame.
    void down(engine::Vec2 at);
    void move(engine::Vec2 at);
    void up(engine::Vec2 at);
    // Down, one frame, up, one frame.
    void tapAt(engine::Vec2 at);
    // Down, a hold, moves in frames to `to`, up; then the cards settle.
    void drag(engine::Vec2 from, engine::Vec2 to, float hold = 0.1f);
    // Frames enough for any card animation of a move to end and "PLACED" to be handled.
    void settle() { advance(0.3f); }

    // Where a touch lands on a pile's cards: the top card's centre, or a point on the visible
    // strip of the card `depth` cards below the top.
    engine::Vec2 columnCardPoint(int column, int depth = 0);
    engine::Vec2 foundationPoint(int cell);
    engine::Vec2 wastePoint();
    engine::Vec2 stockPoint();
    // A drop point on a column: its top card, or its anchor when empty.
    engine::Vec2 columnDropPoint(int column);

    // The player's moves by touch.
    void tapColumn(int column, int depth = 0);
    void tapWaste();
    void tapFoundation(int cell);
    // A touch on the stock: deals or turns the waste back.
    void touchStock();
    void dragColumn(int column, int depth, engine::Vec2 to);
    void dragWaste(engine::Vec2 to);
    void dragFoundation(int cell, engine::Vec2 to);
    // Presses a bar button (item tag 1 help .. 5 hint) by touch.
    void pressBarButton(int tag);
    // Presses a button of a menu of the scene (menu tag, item tag) by touch.
    void pressMenuItem(int menuTag, int itemTag);

    // Gives the dealt cards the identities of a layout (the pictures stay as dealt; the rules
    // and the scene read the card IDs).
    void arrange(const Layout& layout);
    Table table();
    // Cards on the four foundations.
    int foundationCards();
    // Plays the game by taps and stock touches, sending cards to the foundations, until only
    // `leave` cards are off them. Needs a layout that allows it (kSortedLayout).
    void playOut(int leave);

    Strings takeLog() { return context().log().take(); }
    Strings takeHostCalls() { return context().hostCalls().take(); }
    bool logged(const Strings& lines, const std::string& line) const;
    // Children of the dealer showing a sprite-sheet frame of that name.
    int dealerSpritesNamed(const std::string& frame);

    std::unique_ptr<TestGame> game_;
    std::unique_ptr<TempDir> pack_;  // a pack that lacks pictures, when the case asks for one
    MainScene* scene_ = nullptr;
    engine::Scene* root_ = nullptr;
};

// Cases in tables print as their names in test output.
template <class T>
requires requires(const T& t) {
    std::string(t.name);
}
void PrintTo(const T& value, std::ostream* out) {
    *out << value.name;
}

// A winnable table: the 28 lowest cards (aces to sevens) in the columns so that column tops can
// always go to the foundations, the rest in the stock in groups of three that come out with the
// card that fits first on top, in draw-one and in draw-three mode.
Layout sortedLayout();

}  // namespace klondike::testing
