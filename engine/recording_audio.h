#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

// Audio that plays nothing and records every call, in order, as a readable string:
//   "playMusic(ogg/main.ogg,loop)", "playMusic(x.ogg,once)", "stopMusic(release)",
//   "stopMusic(keep)", "setMusicVolume(0.4)", "setEffectsVolume(0.5)", "preloadEffect(a.wav)",
//   "playEffect(a.wav,once,1,0,1)" (file, loop/once, pitch, pan, gain), "stopAllEffects()".
// The default audio of a fresh context; tests and the desktop dump read it.
class RecordingAudio : public Audio {
  public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    bool isMusicPlaying() override { return !music_.empty(); }
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;

    // Every call so far, oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    // The calls since the last takeCalls(), and forgets them.
    std::vector<std::string> takeCalls();

    // The music file that is playing, or "" when none (a stopped music is none).
    const std::string& music() const { return music_; }
    bool isMusicLooping() const { return musicLoops_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    // Effect files played since the last takeEffects(), oldest first.
    const std::vector<std::string>& effectsPlayed() const { return effects_; }
    std::vector<std::string> takeEffects();

  private:
    std::vector<std::string> calls_;
    size_t callsTaken_ = 0;
    std::vector<std::string> effects_;
    std::string music_;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
