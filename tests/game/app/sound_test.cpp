/*
 * Tests the stored sound setting, an integer with music in bit 0 and effects in bit 1, and the
 * choice of music file by playBGM. The fixture replaces the context's audio with a probe that
 * records the calls and takes a snapshot of the store file, the music switch and the log at each
 * music call. That makes the order of the manager's steps visible, not just their result. The
 * probe belongs to one context, so a restart has to install a new one.
 */
#include "app_fixture.h"
#include "game/app/settings_keys.h"

namespace klondike::testing {
namespace {

namespace keys = settings;

// Recording audio that also notes, at each music start or stop, what the store file holds, the
// music switch of the manager and the last log line: the order in which the manager stores,
// flushes, logs and touches the music.
class ProbeAudio : public engine::RecordingAudio {
  public:
    explicit ProbeAudio(std::string dir) : dir_(std::move(dir)) {}

    void playMusic(const std::string& file, bool loop) override {
        // The note comes before the recording, so it shows the state at the moment the manager
        // made the call.
        note("play");
        RecordingAudio::playMusic(file, loop);
    }
    void stopMusic(bool release) override {
        note("stop");
        RecordingAudio::stopMusic(release);
    }

    // "play: file=1 soundOn=true log=save_sound_setting:1" per music call.
    Strings notes;

  private:
    void note(const char* what) {
        // A separate store opened on the same directory reads what has reached the disk. A value
        // the manager had set but not flushed would not show here; -1 stands for a missing
        // setting.
        engine::Store onDisk(dir_);
        // Reads the lines without taking them, so a test can still collect the log afterwards.
        const auto& lines = engine::ctx().log().lines();
        notes.push_back(std::string(what) + ": file=" +
                        std::to_string(onDisk.getInteger(keys::kSoundSetting, -1)) + " soundOn=" +
                        (GameManager::getInstance()->getSoundOn() ? "true" : "false") +
                        " log=" + (lines.empty() ? "" : lines.back()));
    }

    std::string dir_;
};

class SoundTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        installProbe();
    }
    void installProbe() {
        auto owned = std::make_unique<ProbeAudio>(storeDir());
        // The pointer is taken before the move, as the context owns the probe from then on. It is
        // valid only while that context keeps this audio.
        probe_ = owned.get();
        context().setAudio(std::move(owned));
    }
    // A new run with the sound setting already stored.
    void restartWithSoundSetting(int value, engine::Platform platform) {
        // The value must be stored before the new context starts, because the manager reads its
        // music switch when it is created.
        storeIntegers({{keys::kSoundSetting, value}});
        startContext(platform);
        installProbe();
    }

    ProbeAudio* probe_ = nullptr;
};

TEST_F(SoundTest, FirstRunIsSilentUntilMusicIsSwitchedOn) {
    EXPECT_FALSE(manager().getSoundOn());
    // With the switch off, neither starting nor stopping reaches the audio engine.
    manager().playBGM(true, 1);
    manager().playBGM(false, 1);
    EXPECT_TRUE(audio().calls().empty()) << joined(audio().calls());

    manager().saveSoundSetting(true, true);
    EXPECT_EQ(audio().takeCalls(), (Strings{"setEffectsVolume(0.5)", "setMusicVolume(0.4)",
                                            "playMusic(ogg/main.ogg,loop)"}));
    EXPECT_EQ(audio().music(), "ogg/main.ogg");
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_TRUE(manager().getSoundOn());
    // Stored and flushed and logged before the music starts.
    EXPECT_EQ(probe_->notes, Strings{"play: file=1 soundOn=true log=save_sound_setting:1"});
}

TEST_F(SoundTest, OnIosSwitchingMusicOnPlaysTheAacFile) {
    manager().setIsiOS(true);
    manager().saveSoundSetting(true, true);
    EXPECT_EQ(audio().music(), "audio/main.aac");
    EXPECT_TRUE(audio().isMusicLooping());
}

TEST_F(SoundTest, SwitchingMusicOffStopsItAndLeavesTheSwitchOff) {
    // 3 is music and effects both on.
    restartWithSoundSetting(3, engine::Platform::Android);
    manager().playBGM(true, 1);
    ASSERT_EQ(audio().music(), "ogg/main.ogg");
    audio().takeCalls();

    // Clears bit 0 only: 3 becomes 2, and the effects bit stays.
    manager().saveSoundSetting(true, false);
    EXPECT_EQ(audio().takeCalls(), Strings{"stopMusic(release)"});
    EXPECT_EQ(audio().music(), "");
    EXPECT_FALSE(manager().getSoundOn());
    // The stop ran after the store was flushed and while the switch was still on.
    EXPECT_EQ(probe_->notes.back(), "stop: file=2 soundOn=true log=save_sound_setting:2");

    // Off again: nothing to stop, bit 0 stays clear.
    manager().saveSoundSetting(true, false);
    EXPECT_TRUE(audio().takeCalls().empty());
    EXPECT_EQ(persisted()[keys::kSoundSetting], "2");
    EXPECT_FALSE(manager().getSoundOn());
}

// The stored value before the call, the new state of the effects, and the value expected in the
// store afterwards.
struct EffectsRow {
    const char* name;
    int stored;
    bool on;
    int expected;
};

class EffectsBitTest : public SoundTest, public ::testing::WithParamInterface<EffectsRow> {};

TEST_P(EffectsBitTest, ChangesOnlyBitOneAndNeverTouchesMusic) {
    const EffectsRow& row = GetParam();
    restartWithSoundSetting(row.stored, engine::Platform::Android);
    const bool musicOn = manager().getSoundOn();
    // Starts music only in the rows with bit 0 set. In the others the name stays empty, so the
    // later comparison covers both playing and silence.
    manager().playBGM(true, 1);
    const std::string music = audio().music();
    // Empties the recorded calls and the log, so what is checked below comes from the save alone.
    audio().takeCalls();
    takeLog();

    // False as first argument selects the effects bit; true selects the music bit.
    manager().saveSoundSetting(false, row.on);

    EXPECT_EQ(persisted()[keys::kSoundSetting], std::to_string(row.expected));
    EXPECT_EQ(takeLog(), Strings{"save_sound_setting:" + std::to_string(row.expected)});
    EXPECT_TRUE(audio().takeCalls().empty());
    EXPECT_EQ(audio().music(), music);
    EXPECT_EQ(manager().getSoundOn(), musicOn);
}

// The last row keeps a bit the setting has no use for: 8 | 2 is 10, and clearing bit 1 leaves 8
// rather than 0.
INSTANTIATE_TEST_SUITE_P(Rows, EffectsBitTest,
                         ::testing::Values(EffectsRow{"OnWithMusicOff", 0, true, 2},
                                           EffectsRow{"OnWithMusicOn", 1, true, 3},
                                           EffectsRow{"OffWithMusicOn", 3, false, 1},
                                           EffectsRow{"OffWithMusicOff", 2, false, 0},
                                           EffectsRow{"UnusedBitsKept", 8 | 2, false, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The music switch of a new run follows bit 0 of the stored setting.
TEST_F(SoundTest, TheSwitchIsReadFromBitZeroAtCreation) {
    // Only the lowest bit counts, not whether the value is zero: 77 is odd and gives on, 76 is
    // even and gives off.
    for (const auto& [stored, on] : std::vector<std::pair<int, bool>>{
             {0, false}, {1, true}, {2, false}, {3, true}, {77, true}, {76, false}}) {
        restartWithSoundSetting(stored, engine::Platform::Android);
        EXPECT_EQ(manager().getSoundOn(), on) << "SoundSetting " << stored;
    }
}

struct TrackRow {
    const char* name;
    bool isiOS;
    int track;
    const char* call;
};

class PlayTrackTest : public SoundTest, public ::testing::WithParamInterface<TrackRow> {};

TEST_P(PlayTrackTest, ChoosesTheFileByPlatformAndTrack) {
    const TrackRow& row = GetParam();
    // Bit 0 must be set, or playBGM would do nothing.
    restartWithSoundSetting(1, engine::Platform::Android);
    // The manager's flag decides the file, not the platform of the context, which is Android in
    // each row.
    manager().setIsiOS(row.isiOS);
    manager().playBGM(true, row.track);
    EXPECT_EQ(audio().takeCalls(),
              (Strings{"setEffectsVolume(0.5)", "setMusicVolume(0.4)", row.call}));
    manager().playBGM(false, row.track);
    EXPECT_EQ(audio().takeCalls(), Strings{"stopMusic(release)"});
}

// Track 0 is the title, played once. Another number gives the looping main music, as track 7
// shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlayTrackTest,
    ::testing::Values(TrackRow{"AndroidGame", false, 1, "playMusic(ogg/main.ogg,loop)"},
                      TrackRow{"AndroidOtherTrack", false, 7, "playMusic(ogg/main.ogg,loop)"},
                      TrackRow{"AndroidTitle", false, 0, "playMusic(ogg/title.ogg,once)"},
                      TrackRow{"IosGame", true, 1, "playMusic(audio/main.aac,loop)"},
                      TrackRow{"IosTitle", true, 0, "playMusic(audio/title.aac,once)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klondike::testing
