/*
 * Records audio calls as text and keeps just enough state to answer queries about music and
 * volumes. Each call appends its string to calls_ and then updates the matching field, with music_
 * also telling whether music is playing. The call log and the effect list are consumed separately,
 * so taking from one leaves the other as it was.
 */
#include "engine/recording_audio.h"

#include <cstdio>

namespace engine {

namespace {

// Numbers in the call strings: the shortest form ("1", "0.4", "-0.25").
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

const char* loopWord(bool loop) {
    return loop ? "loop" : "once";
}

}  // namespace

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    calls_.push_back("playMusic(" + file + "," + loopWord(loop) + ")");
    music_ = file;
    musicLoops_ = loop;
}

void RecordingAudio::stopMusic(bool release) {
    calls_.push_back(std::string("stopMusic(") + (release ? "release" : "keep") + ")");
    // An empty name is what isMusicPlaying() reads as silence, so both kinds of stop must clear
    // it.
    music_.clear();
    musicLoops_ = false;
}

void RecordingAudio::setMusicVolume(float volume) {
    calls_.push_back("setMusicVolume(" + number(volume) + ")");
    musicVolume_ = volume;
}

void RecordingAudio::setEffectsVolume(float volume) {
    calls_.push_back("setEffectsVolume(" + number(volume) + ")");
    effectsVolume_ = volume;
}

void RecordingAudio::preloadEffect(const std::string& file) {
    calls_.push_back("preloadEffect(" + file + ")");
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    calls_.push_back("playEffect(" + file + "," + loopWord(loop) + "," + number(pitch) + "," +
                     number(pan) + "," + number(gain) + ")");
    effects_.push_back(file);
    // Ids start at 1 and go up with each call, even when the same file is played again.
    return nextEffectId_++;
}

void RecordingAudio::stopAllEffects() {
    calls_.push_back("stopAllEffects()");
}

std::vector<std::string> RecordingAudio::takeCalls() {
    // The log itself is not shortened: with five calls recorded and three taken before, this
    // copies the last two, and calls() still returns all five.
    std::vector<std::string> taken(calls_.begin() + static_cast<std::ptrdiff_t>(callsTaken_),
                                   calls_.end());
    callsTaken_ = calls_.size();
    return taken;
}

std::vector<std::string> RecordingAudio::takeEffects() {
    std::vector<std::string> taken;
    // The swap hands over the whole list and leaves effects_ empty for the next round.
    taken.swap(effects_);
    return taken;
}

}  // namespace engine
