/*
 * Plays one piece of music and up to kChannels effects through MixerLibrary. Playing and
 * preloading go through ensureOpen, which tries the device once; the other calls leave the mixer
 * alone until that has worked, though volumes set earlier are remembered. An effect goes from file
 * to decoded chunk, then to a resampled chunk if its pitch differs from 1, then to a free channel.
 * Both kinds of chunk stay cached until the destructor, which frees them before it closes the
 * device.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/sdl/mixer_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kFullVolume = MIX_MAX_VOLUME;
// Pitch factors are cached in steps of 1/1000.
constexpr float kPitchStep = 1000.0f;
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// Clamps before scaling, so 0.5 becomes 64 of the mixer's 128 and a level above 1 stays at 128.
int volumeOf(float level) {
    return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * kFullVolume));
}

}  // namespace

SdlAudio::SdlAudio(std::string assetRoot) : root_(std::move(assetRoot)) {}

// tried_ is set before anything can fail, so later calls return the first result without logging
// again. When only opening the device fails, mixerStarted_ is already set and tells the destructor
// to shut the subsystem down.
bool SdlAudio::ensureOpen() {
    if (tried_) {
        return open_;
    }
    tried_ = true;
    mix_ = MixerLibrary::get();
    if (mix_ == nullptr) {
        log("audio: SDL_mixer cannot be loaded; running silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s); running silent", SDL_GetError());
        return false;
    }
    mix_->init(MIX_INIT_OGG);
    mixerStarted_ = true;
    if (mix_->openAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkSize) != 0) {
        log("audio: no sound device (%s); running silent", Mix_GetError());
        return false;
    }
    open_ = true;
    mix_->allocateChannels(kChannels);
    // setEffectsVolume and playEffect index this by channel, so it is sized before either gets
    // past its check of the device.
    channelGain_.assign(kChannels, 1.0f);
    mix_->volumeMusic(volumeOf(musicVolume_));
    return true;
}

SdlAudio::~SdlAudio() {
    // Playback stops before the chunks are freed, as the mixer reads samples from them.
    if (open_) {
        mix_->haltChannel(-1);
        mix_->haltMusic();
    }
    if (music_ != nullptr) {
        mix_->freeMusic(music_);
    }
    for (auto& [file, chunk] : effects_) {
        if (chunk != nullptr) {
            mix_->freeChunk(chunk);
        }
    }
    for (auto& [key, entry] : pitched_) {
        mix_->freeChunk(entry.first);  // the samples belong to entry.second
    }
    if (open_) {
        mix_->closeAudio();
    }
    if (mixerStarted_) {
        mix_->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlAudio::path(const std::string& file) const {
    if (root_.empty() || (!file.empty() && file.front() == '/')) {
        return file;
    }
    return root_ + "/" + file;
}

// A file is reported once, whatever kind of sound it was. Mix_GetError gives the latest error, so
// this belongs right after the failed load.
void SdlAudio::reportOnce(const std::string& file, const char* what) {
    if (std::find(reported_.begin(), reported_.end(), file) != reported_.end()) {
        return;
    }
    reported_.push_back(file);
    log("audio: cannot load %s %s: %s", what, file.c_str(), Mix_GetError());
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!ensureOpen()) {
        return;
    }
    // The same file starts again without being loaded. After a failed load music_ is null, so the
    // next call tries the file again.
    if (music_ == nullptr || musicFile_ != file) {
        mix_->haltMusic();
        if (music_ != nullptr) {
            mix_->freeMusic(music_);
        }
        music_ = mix_->loadMusic(path(file).c_str());
        musicFile_ = file;
        if (music_ == nullptr) {
            reportOnce(file, "music");
            return;
        }
    }
    mix_->playMusic(music_, loop ? -1 : 0);
}

void SdlAudio::stopMusic(bool release) {
    if (!open_) {
        return;
    }
    mix_->haltMusic();
    if (release && music_ != nullptr) {
        mix_->freeMusic(music_);
        music_ = nullptr;
        musicFile_.clear();
    }
}

bool SdlAudio::isMusicPlaying() {
    return open_ && mix_->playingMusic() != 0;
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        mix_->volumeMusic(volumeOf(volume));
    }
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) {
        return;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        mix_->volume(channel, volumeOf(effectsVolume_ * channelGain_[channel]));
    }
}

// Needs an open device, since loading converts to its format. A file that fails is stored as null
// and not tried again.
Mix_Chunk* SdlAudio::effect(const std::string& file) {
    auto found = effects_.find(file);
    if (found != effects_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = mix_->loadWav(path(file).c_str());
    if (chunk == nullptr) {
        reportOnce(file, "effect");
    }
    effects_.emplace(file, chunk);
    return chunk;
}

Mix_Chunk* SdlAudio::pitched(const std::string& file, Mix_Chunk* source, float pitch) {
    // Nearby pitches share a step and thus a copy: 1.0004 is step 1000 and plays the source
    // itself, 1.5 is step 1500.
    int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchStep));
    if (step == static_cast<int>(kPitchStep)) {
        return source;
    }
    auto key = std::make_pair(file, step);
    auto found = pitched_.find(key);
    if (found != pitched_.end()) {
        return found->second.first;
    }
    // The device is 16-bit stereo (Mix_OpenAudio converts), so a frame is two int16 samples.
    const auto* in = reinterpret_cast<const int16_t*>(source->abuf);
    size_t inFrames = source->alen / (sizeof(int16_t) * kOutputChannels);
    double speed = step / kPitchStep;
    size_t outFrames = static_cast<size_t>(inFrames / speed);
    std::vector<unsigned char> bytes(outFrames * sizeof(int16_t) * kOutputChannels);
    auto* out = reinterpret_cast<int16_t*>(bytes.data());
    for (size_t frame = 0; frame < outFrames; ++frame) {
        double at = frame * speed;
        size_t first = static_cast<size_t>(at);
        // The last input frame has no successor and is used twice. At speed 1.5, output frame 1
        // lies at 1.5, so input frames 1 and 2 contribute half each.
        size_t second = std::min(first + 1, inFrames - 1);
        double part = at - first;
        for (int c = 0; c < kOutputChannels; ++c) {
            double value = in[first * kOutputChannels + c] * (1.0 - part) +
                           in[second * kOutputChannels + c] * part;
            out[frame * kOutputChannels + c] = static_cast<int16_t>(std::lround(value));
        }
    }
    // The mixer does not copy these samples, so the buffer is kept beside its chunk. On failure
    // the effect plays at normal speed.
    Mix_Chunk* chunk = mix_->quickLoadRaw(bytes.data(), static_cast<Uint32>(bytes.size()));
    if (chunk == nullptr) {
        return source;
    }
    auto& entry = pitched_[key];
    entry.second = std::move(bytes);  // the vector's buffer does not move with the vector
    entry.first = chunk;
    return chunk;
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (ensureOpen()) {
        effect(file);
    }
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    if (!ensureOpen()) {
        return 0;
    }
    Mix_Chunk* chunk = effect(file);
    if (chunk == nullptr || chunk->alen == 0) {
        return 0;
    }
    chunk = pitched(file, chunk, pitch);
    int channel = mix_->playChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return 0;  // every channel busy
    }
    // A channel keeps the volume of its previous sound, so it is set anew for each play.
    channelGain_[channel] = std::clamp(gain, 0.0f, 1.0f);
    mix_->volume(channel, volumeOf(effectsVolume_ * channelGain_[channel]));
    float side = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan 0 leaves both at
    // 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - side)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + side)));
    mix_->setPanning(channel, left, right);
    // Ids start at 1, as 0 means that nothing was played.
    return nextId_++;
}

void SdlAudio::stopAllEffects() {
    if (open_) {
        mix_->haltChannel(-1);
    }
}

}  // namespace engine
