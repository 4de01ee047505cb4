/*
 * Records each audio call through the RecordingAudio base, then repeats it to the page's
 * JavaScript player through small EM_JS bridges. The record keeps file names as the caller gave
 * them, while the page gets the full path made by path(). Nothing comes back from the page, so a
 * sound that fails there does not show here.
 */
#include "web/web_audio.h"

#include <emscripten.h>

#include <utility>

namespace klondike::web {

namespace {

// The page's sound player (page.js) does the work; these hand the calls over.
// clang-format off
EM_JS(void, audioPlayMusic, (const char* path, int loop), {
    Module.klondikeAudio.playMusic(UTF8ToString(path), loop !== 0);
});
EM_JS(void, audioStopMusic, (int release), { Module.klondikeAudio.stopMusic(release !== 0); });
EM_JS(void, audioMusicVolume, (float volume), { Module.klondikeAudio.setMusicVolume(volume); });
EM_JS(void, audioEffectsVolume, (float volume), {
    Module.klondikeAudio.setEffectsVolume(volume);
});
EM_JS(void, audioPreload, (const char* path), { Module.klondikeAudio.load(UTF8ToString(path)); });
EM_JS(void, audioPlayEffect, (const char* path, int loop, float pitch, float pan, float gain), {
    Module.klondikeAudio.playEffect(UTF8ToString(path), loop !== 0, pitch, pan, gain);
});
EM_JS(void, audioStopEffects, (), { Module.klondikeAudio.stopAllEffects(); });
// clang-format on

}  // namespace

WebAudio::WebAudio(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}

// A name with a leading slash is already absolute and stays as it is; others go under the root:
// with "/pack", "a.ogg" becomes "/pack/a.ogg".
std::string WebAudio::path(const std::string& file) const {
    return !file.empty() && file[0] == '/' ? file : assetRoot_ + "/" + file;
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    RecordingAudio::playMusic(file, loop);
    // The temporary string lives until the call returns, and the bridge has made its own
    // JavaScript string from the pointer by then.
    audioPlayMusic(path(file).c_str(), loop ? 1 : 0);
}

void WebAudio::stopMusic(bool release) {
    RecordingAudio::stopMusic(release);
    audioStopMusic(release ? 1 : 0);
}

void WebAudio::setMusicVolume(float volume) {
    RecordingAudio::setMusicVolume(volume);
    audioMusicVolume(volume);
}

void WebAudio::setEffectsVolume(float volume) {
    RecordingAudio::setEffectsVolume(volume);
    audioEffectsVolume(volume);
}

void WebAudio::preloadEffect(const std::string& file) {
    RecordingAudio::preloadEffect(file);
    audioPreload(path(file).c_str());
}

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    // The id is the recorder's; the page's player is never told it.
    const unsigned id = RecordingAudio::playEffect(file, loop, pitch, pan, gain);
    audioPlayEffect(path(file).c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}

void WebAudio::stopAllEffects() {
    RecordingAudio::stopAllEffects();
    audioStopEffects();
}

}  // namespace klondike::web
