#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

// Music and sound effects through SDL2_mixer. Files are looked up under the asset root.
// The device opens on the first sound; without one everything is silent and one line says so
// in the log.
// Pitch is a speed factor (resampled copies of the effect, cached); pan and gain map to the
// mixer channel's panning and volume.
class SdlAudio : public Audio {
  public:
    explicit SdlAudio(std::string assetRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether an audio device is open (false: silent, or nothing played yet).
    bool isOpen() const { return open_; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    bool isMusicPlaying() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;

    // Channels mixed at once.
    static constexpr int kChannels = 16;

  private:
    bool ensureOpen();
    Mix_Chunk* effect(const std::string& file);
    Mix_Chunk* pitched(const std::string& file, Mix_Chunk* source, float pitch);
    std::string path(const std::string& file) const;
    void reportOnce(const std::string& file, const char* what);

    std::string root_;
    const MixerLibrary* mix_ = nullptr;
    bool tried_ = false;
    bool open_ = false;
    float musicVolume_ = 1.0f;
    bool mixerStarted_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    float effectsVolume_ = 1.0f;
    std::vector<float> channelGain_;
    std::map<std::string, Mix_Chunk*> effects_;
    std::map<std::pair<std::string, int>, std::pair<Mix_Chunk*, std::vector<unsigned char>>>
        pitched_;
    std::vector<std::string> reported_;
    unsigned nextId_ = 1;
};

}  // namespace engine
