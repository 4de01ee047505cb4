#pragma once

#include <string>

#include "engine/audio.h"

namespace klondike::phone {

// Music and effects played by the app's Java side (klondike.host.Sound: MediaPlayer and
// SoundPool in the app), by file name inside the asset folder. Calls that find no Java side do
// nothing (an effect then plays as id 0, "could not play").
class JavaAudio final : public engine::Audio {
  public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;

    // The Java class that plays the sounds.
    static constexpr const char* kClass = "klondike/host/Sound";
};

}  // namespace klondike::phone
