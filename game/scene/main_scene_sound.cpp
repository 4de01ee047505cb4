// The scene's sound effects: the card effects are preloaded once effects are switched on.
#include "engine/audio.h"
#include "engine/context.h"
#include "engine/store.h"
#include "game/app/game_manager.h"
#include "game/app/settings_keys.h"
#include "game/scene/main_scene.h"

namespace klondike {

namespace {

constexpr const char* kThrowEffect = "audio/SE_throw.wav";
constexpr const char* kFlipEffect = "audio/SE_flip.wav";
// The finish and bomb effects come in one format per platform, unlike the card effects, which
// share one file.
constexpr const char* kFinishEffectAndroid = "ogg/finish_se.ogg";
constexpr const char* kFinishEffectIos = "audio/finish_se.caf";
constexpr const char* kBombEffectAndroid = "ogg/bomb.ogg";
constexpr const char* kBombEffectIos = "audio/bomb.caf";

constexpr float kPitch = 1.f;
constexpr float kPan = 0.f;
constexpr float kGain = 1.f;

// The file of an effect, or null for a number that names none.
const char* effectFile(int effect, bool isIos) {
    switch (effect) {
        case MainScene::kEffectThrow:
            return kThrowEffect;
        case MainScene::kEffectFlip:
            return kFlipEffect;
        case MainScene::kEffectFinish:
            return isIos ? kFinishEffectIos : kFinishEffectAndroid;
        case MainScene::kEffectBomb:
            return isIos ? kBombEffectIos : kBombEffectAndroid;
        default:
            return nullptr;
    }
}

}  // namespace

// Reads the music and effects switches from one stored number, each as its own bit. Calling it
// again after a settings change brings both flags up to date.
void MainScene::loadSE() {
    using namespace settings;
    const int sound = engine::ctx().store().getInteger(kSoundSetting, kSoundSettingDefault);
    isBgmOn = hasBit(sound, kSoundBitMusic);
    isSeOn = hasBit(sound, kSoundBitEffects);
    // The flag limits preloading to one time, however often the settings are read. While effects
    // are off nothing is loaded, so a later call that finds them on does it then.
    if (isSeOn && !isSeLoaded) {
        isSeLoaded = true;
        // Only the two card effects are preloaded, as they accompany ordinary moves. Finish and
        // bomb are first named to the audio engine when played.
        engine::ctx().audio().preloadEffect(kThrowEffect);
        engine::ctx().audio().preloadEffect(kFlipEffect);
    }
}

// Silent when effects are off or the number names no effect, so callers need not check either.
void MainScene::playSE(int effect, bool) {
    if (!isSeOn) {
        return;
    }
    if (const char* file = effectFile(effect, GameManager::getInstance()->getIsiOS())) {
        engine::ctx().audio().playEffect(file, false, kPitch, kPan, kGain);
    }
}

}  // namespace klondike
