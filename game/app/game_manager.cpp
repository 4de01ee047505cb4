/*
 * Creates the shared manager on the first request and has it read the sound setting at once, so an
 * engine context with a settings store must be in place before the first getInstance call.
 */
#include "game/app/game_manager.h"

#include "engine/context.h"
#include "engine/store.h"
#include "game/app/settings_keys.h"

namespace klondike {

GameManager* GameManager::mGameManager = nullptr;

GameManager* GameManager::getInstance() {
    if (mGameManager == nullptr) {
        mGameManager = new GameManager();
        mGameManager->initialize();
    }
    return mGameManager;
}

void GameManager::resetForTests() {
    delete mGameManager;
    mGameManager = nullptr;
    screenFactory(ScreenKind::Help) = nullptr;
    screenFactory(ScreenKind::Options) = nullptr;
}

void GameManager::initialize() {
    isShowAd = true;
    isJapanese = false;
    bgType = design::kTallBackground;
    isLoadedAd = false;
    gameScene = 0;
    gameState = 0;
    playerState = 0;
    gameType = 0;
    difficulty = 1;
    const int sound =
        engine::ctx().store().getInteger(settings::kSoundSetting, settings::kSoundSettingDefault);
    // Only bit 0 counts here: a stored 2 (effects alone) leaves soundOn false, a 3 makes it true.
    soundOn = settings::hasBit(sound, settings::kSoundBitMusic);
}

}  // namespace klondike
