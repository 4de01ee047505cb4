/*
 * Starts and stops the background music and stores the player's sound switches. A change to either
 * switch rewrites the packed setting and flushes it to the store. A music change then also acts on
 * playback at once, with soundOn as the gate that each playback request has to pass.
 */
#include <string>

#include "engine/audio.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/app/game_manager.h"
#include "game/app/settings_keys.h"

namespace klondike {
namespace {

constexpr char kGameMusicAndroid[] = "ogg/main.ogg";
constexpr char kTitleMusicAndroid[] = "ogg/title.ogg";
constexpr char kGameMusicIos[] = "audio/main.aac";
constexpr char kTitleMusicIos[] = "audio/title.aac";

constexpr float kEffectsVolume = 0.5f;
constexpr float kMusicVolume = 0.4f;
constexpr int kTitleTrack = 0;
constexpr int kGameTrack = 1;

// Applies one bit of the sound setting and stores the result.
int storeSoundBit(int bit, bool on) {
    auto& store = engine::ctx().store();
    int value = store.getInteger(settings::kSoundSetting, settings::kSoundSettingDefault);
    // Only the named bit changes, so the other switch survives: from 0, effects on gives 2, music
    // on then gives 3, and effects off leaves 1.
    value = on ? (value | settings::bitMask(bit)) : (value & ~settings::bitMask(bit));
    engine::log("save_sound_setting:%d", value);
    store.setInteger(settings::kSoundSetting, value);
    store.flush();
    return value;
}

}  // namespace

void GameManager::playBGM(bool play, int track) {
    if (!soundOn) {
        return;
    }
    // Every track number other than 0 selects the game music.
    const bool isTitle = track == kTitleTrack;
    const char* file = isiOS ? (isTitle ? kTitleMusicIos : kGameMusicIos)
                             : (isTitle ? kTitleMusicAndroid : kGameMusicAndroid);
    auto& audio = engine::ctx().audio();
    if (play) {
        audio.setEffectsVolume(kEffectsVolume);
        audio.setMusicVolume(kMusicVolume);
        audio.playMusic(file, !isTitle);
    } else {
        audio.stopMusic(true);
    }
}

void GameManager::saveSoundSetting(bool isMusic, bool on) {
    if (!isMusic) {
        storeSoundBit(settings::kSoundBitEffects, on);
        return;
    }
    storeSoundBit(settings::kSoundBitMusic, on);
    if (on) {
        // Set before the call, because playBGM returns early while this is false.
        soundOn = true;
        playBGM(true, kGameTrack);
    } else {
        // Stop while the switch is still on, or playBGM would ignore the request.
        playBGM(false, kGameTrack);
        soundOn = false;
    }
}

}  // namespace klondike
