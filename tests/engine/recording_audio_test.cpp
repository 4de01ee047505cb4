#include "engine/recording_audio.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Strings = std::vector<std::string>;

TEST(RecordingAudioTest, RecordsEveryCallInOrder) {
    engine::RecordingAudio audio;
    // Calling through the base reference proves that the recorder overrides the interface; the
    // recorded state is then read from the object itself.
    engine::Audio& api = audio;
    api.setEffectsVolume(0.5f);
    api.setMusicVolume(0.4f);
    api.playMusic("ogg/main.ogg", true);
    api.playMusic("ogg/title.ogg", false);
    api.preloadEffect("audio/SE_throw.wav");
    api.playEffect("audio/SE_flip.wav", false, 1.0f, 0.0f, 1.0f);
    api.playEffect("ogg/bomb.ogg", true, 1.5f, -0.25f, 0.75f);
    api.stopAllEffects();
    api.stopMusic(true);
    api.stopMusic(false);
    // Flags are written as words (loop or once, release or keep) and floats in their shortest
    // form, so 1.0f becomes 1 and -0.25f stays -0.25.
    EXPECT_EQ(
        audio.calls(),
        (Strings{"setEffectsVolume(0.5)", "setMusicVolume(0.4)", "playMusic(ogg/main.ogg,loop)",
                 "playMusic(ogg/title.ogg,once)", "preloadEffect(audio/SE_throw.wav)",
                 "playEffect(audio/SE_flip.wav,once,1,0,1)",
                 "playEffect(ogg/bomb.ogg,loop,1.5,-0.25,0.75)", "stopAllEffects()",
                 "stopMusic(release)", "stopMusic(keep)"}));
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
}

TEST(RecordingAudioTest, KeepsTheCurrentMusic) {
    engine::RecordingAudio audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.music(), "");
    audio.playMusic("ogg/main.ogg", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicLooping());
    EXPECT_EQ(audio.music(), "ogg/main.ogg");
    audio.playMusic("ogg/title.ogg", false);
    EXPECT_EQ(audio.music(), "ogg/title.ogg");
    EXPECT_FALSE(audio.isMusicLooping());
    audio.stopMusic(true);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.music(), "");
}

TEST(RecordingAudioTest, TakesCallsAndEffectsSinceTheLastTake) {
    engine::RecordingAudio audio;
    audio.preloadEffect("a.wav");
    audio.playEffect("a.wav", false, 1, 0, 1);
    audio.playEffect("b.wav", false, 1, 0, 1);
    EXPECT_EQ(audio.takeEffects(), (Strings{"a.wav", "b.wav"}));
    // Taking the effects does not use up the calls: the two lists advance separately. The preload
    // counts as a call but not as a played effect, hence three calls against two effects.
    EXPECT_EQ(audio.takeCalls().size(), 3u);
    EXPECT_TRUE(audio.takeEffects().empty());
    EXPECT_TRUE(audio.takeCalls().empty());

    audio.playEffect("a.wav", false, 1, 0, 1);
    EXPECT_EQ(audio.effectsPlayed(), Strings{"a.wav"});
    EXPECT_EQ(audio.takeCalls(), Strings{"playEffect(a.wav,once,1,0,1)"});
    // Three calls from before the first take plus the one after it.
    EXPECT_EQ(audio.calls().size(), 4u) << "calls() keeps the whole history";
}

TEST(RecordingAudioTest, GivesEachPlayedEffectItsOwnId) {
    engine::RecordingAudio audio;
    std::set<unsigned> ids;
    for (int i = 0; i < 10; ++i) {
        const unsigned id = audio.playEffect("a.wav", false, 1, 0, 1);
        // Zero is kept out of the ids, so a caller can tell it from a played effect.
        EXPECT_NE(id, 0u);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 10u);
}

}  // namespace
