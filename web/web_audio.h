#pragma once

#include <string>

#include "engine/recording_audio.h"

namespace klondike::web {

// Sound through the page's Web Audio: the pack's OGG files decoded by the browser, looping
// music, effects with pitch, pan and gain. The page starts its audio on the first touch or key
// (browsers refuse sound before a gesture). Every call is also recorded, as in the script mode,
// so that a dump shows the music and the effects.
class WebAudio : public engine::RecordingAudio {
  public:
    // assetRoot: the folder that the sound files are named relative to.
    explicit WebAudio(std::string assetRoot);

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool release) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;

  private:
    std::string path(const std::string& file) const;

    std::string assetRoot_;
};

}  // namespace klondike::web
