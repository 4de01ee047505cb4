#pragma once

#include <string>

namespace engine {

// Background music and sound effects. File names are paths inside the application package.
// Volumes and gains are 0..1, pitch is a speed factor (1 = unchanged), pan is -1 (left) .. 1.
class Audio {
  public:
    virtual ~Audio() = default;

    // Starts file as the background music (replacing any), looping or playing once.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Stops the music; release also frees the loaded file.
    virtual void stopMusic(bool release) = 0;
    virtual bool isMusicPlaying() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Loads an effect ahead of its first play.
    virtual void preloadEffect(const std::string& file) = 0;
    // Plays an effect; returns an id for the playing sound (0 when it could not play).
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
