// The scene's sound effects through the recording audio backend.
#include <algorithm>

#include "game/scene/scene_state.h"
#include "scene_fixture.h"

namespace klondike::testing {
namespace {

using klondike::testing::PrintTo;

// The sound setting works as two bits, 1 for music and 2 for effects, so 3 (1 | 2) switches on
// both.
constexpr int kEffectsOn = 2;
constexpr int kMusicOnly = 1;
constexpr int kMusicAndEffects = 3;

const std::string kThrow = "audio/SE_throw.wav";
const std::string kFlip = "audio/SE_flip.wav";

class SoundTest : public SceneTest {
  protected:
    // Reading the effects also empties the record. Each result therefore holds only what played
    // since the last call, and a bare effects() discards what the start of the game played.
    Strings effects() { return audio().takeEffects(); }
};

TEST_F(SoundTest, EffectsAreLoadedAtStartWhenSwitchedOn) {
    start({.soundSetting = kEffectsOn});
    const Strings& calls = audio().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "preloadEffect(" + kThrow + ")"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "preloadEffect(" + kFlip + ")"), calls.end());
    EXPECT_TRUE(scene().getIsSeLoaded());
}

TEST_F(SoundTest, EachMovePlaysItsEffects) {
    // A column string names its cards from the uncovered one inwards: "7c Kc" has the 7c on top
    // and the Kc beneath it. The 7c can go onto the 8h, which turns the Kc up.
    startInPlay({.settingFlag = kDrawOneFlags, .soundSetting = kEffectsOn},
                Layout{.columns = {"As", "7c Kc", "8h Ks"}});
    effects();
    tapColumn(0);
    EXPECT_EQ(effects(), (Strings{kThrow})) << "a tap that turns nothing up";

    down(columnCardPoint(1));
    // There is no settle() before the next check, so the throw is seen alone while the card is
    // still on its way.
    up(columnCardPoint(1));
    EXPECT_EQ(effects(), (Strings{kThrow})) << "the turn comes when the card has landed";
    settle();
    EXPECT_EQ(effects(), (Strings{kFlip}));

    dragColumn(2, 1, columnDropPoint(1));  // 8h 7c onto the Kc? refused: nothing plays
    EXPECT_EQ(effects(), Strings{});

    touchStock();
    EXPECT_EQ(effects(), (Strings{kFlip})) << "a deal from the stock";
    EXPECT_EQ(audio().takeCalls().back(), "playEffect(" + kFlip + ",once,1,0,1)");
}

TEST_F(SoundTest, ADropThatTurnsACardUpPlaysBothAtOnce) {
    startInPlay({.soundSetting = kEffectsOn}, Layout{.columns = {"", "", "8h", "7c Kh"}});
    effects();
    dragColumn(3, 0, columnDropPoint(2));
    EXPECT_EQ(effects(), (Strings{kThrow, kFlip}));
}

TEST_F(SoundTest, WithEffectsOffNothingPlaysEvenAtAWin) {
    // The draw setting stays at its default, draw three, where a win fires shots. The silence
    // below therefore comes from the sound setting.
    startInPlay({.soundSetting = kMusicOnly}, sortedLayout());
    EXPECT_EQ(audio().music(), "ogg/main.ogg");
    playOut(0);
    // Four shots 0.75 s apart take 3 s, so 3.5 s covers them all.
    advance(3.5f);
    EXPECT_EQ(effects(), Strings{});
    for (const std::string& call : audio().calls()) {
        EXPECT_NE(call.rfind("preloadEffect(", 0), 0u) << call;
    }
}

struct WinSounds {
    const char* name;
    bool iOS;
    std::string finish;
    std::string bomb;
};

class WinSoundTest : public SoundTest, public ::testing::WithParamInterface<WinSounds> {};

TEST_P(WinSoundTest, AWinPlaysTheFinishAndOneExplosionPerShot) {
    const WinSounds& c = GetParam();
    startInPlay({.soundSetting = kMusicAndEffects, .iOS = c.iOS}, sortedLayout());
    // Stopping one card short and emptying the record leaves only the winning move's effects in
    // the next reading.
    playOut(1);
    effects();
    playOut(0);
    // The last card's throw, then the finish with the music stopping.
    const Strings atWin = effects();
    EXPECT_EQ(atWin, (Strings{kThrow, c.finish}));
    for (int shot = 0; shot < 4; ++shot) {
        advance(0.75f);
        EXPECT_EQ(effects(), (Strings{c.bomb})) << "shot " << shot;
    }
    advance(1.f);
    EXPECT_EQ(effects(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, WinSoundTest,
    ::testing::Values(WinSounds{"Android", false, "ogg/finish_se.ogg", "ogg/bomb.ogg"},
                      WinSounds{"IOS", true, "audio/finish_se.caf", "audio/bomb.caf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klondike::testing
