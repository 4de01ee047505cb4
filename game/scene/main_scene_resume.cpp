// The game in progress kept between runs: what is written and when (after each completed move,
// on going to the background and on quitting), and carrying a kept game on at start-up.
#include "engine/log.h"
#include "game/app/game_manager.h"
#include "game/dealer/klondike_dealer.h"
#include "game/overlays/parameter_layer.h"
#include "game/resume/saved_game.h"
#include "game/resume/saved_game_file.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"

namespace klondike {

namespace {

constexpr const char* kSaveCheckKey = "saveWhenSettled";

// A game is in progress in these states (the play menu opens over one).
bool isGameInProgress(int8_t state) {
    return state == scene_state::kInPlay || state == scene_state::kPlayMenu;
}

}  // namespace

SavedGame MainScene::captureGame() const {
    SavedGame game;
    game.table = cardDealer->captureTable();
    game.history = moveHistory;
    game.elapsedTime = elapsedTime;
    game.score = score;
    game.moves = playMoveCount;
    game.recycleCount = recycleCount;
    game.drawThree = isDrawThree;
    game.recordInvalid = isRecordInvalid;
    game.autoMode = isAutoMode;
    game.autoPlaced = isAutoPlaced;
    game.autoPlaceButton = isAutoPlaceButtonOn;
    return game;
}

void MainScene::resumeGame(const SavedGame& game) {
    engine::log("resume_saved_game");
    cardDealer->restoreTable(game.table);
    moveHistory = game.history;
    elapsedTime = game.elapsedTime;
    score = game.score;
    playMoveCount = game.moves;
    recycleCount = game.recycleCount;
    isRecordInvalid = game.recordInvalid;
    isAutoMode = game.autoMode;
    isAutoPlaced = game.autoPlaced;
    isResumed = true;

    // The options say which draw mode to play in; a game kept in the other mode changes mode as
    // when the options screen closes: before its first move the game is counted in the new
    // mode, after it the game keeps no records.
    const bool optionDrawThree = isDrawThree;
    isDrawThree = game.drawThree;
    const bool modeChanged = optionDrawThree != isDrawThree;
    if (modeChanged) {
        isDrawThree = optionDrawThree;
        if (playMoveCount <= 0) {
            GameManager::getInstance()->saveGameCount(isDrawThree, true);
        } else {
            isRecordInvalid = true;
        }
    }

    GameManager* manager = GameManager::getInstance();
    if (manager->getIsiOS()) {
        manager->loadBottomAd();
    }
    startPlay();
    if (game.autoPlaceButton) {
        popUpAutoPlaceButton(true, 0);
    }
    if (modeChanged) {
        saveGame();
    }
}

void MainScene::noteMove() {
    if (savedGameFile == nullptr) {
        return;
    }
    if (!isSaveDue) {
        isSaveDue = true;
        schedule([this](float dt) { saveWhenSettled(dt); }, 0.f, kSaveCheckKey);
    }
}

void MainScene::saveWhenSettled(float) {
    if (!isGameInProgress(sceneState)) {
        // Won or being dealt again: the end of the game has replaced the file already.
        if (sceneState == scene_state::kWon || sceneState == scene_state::kNoGame) {
            isSaveDue = false;
            unschedule(kSaveCheckKey);
        }
        return;
    }
    if (isSettled()) {
        saveGame();
    }
}

bool MainScene::isSettled() const {
    return getNumberOfRunningActions() == 0 && cardDealer->isTableAtRest();
}

void MainScene::saveGame() {
    if (isSaveDue) {
        isSaveDue = false;
        unschedule(kSaveCheckKey);
    }
    if (savedGameFile != nullptr) {
        savedGameFile->save(captureGame());
    }
}

void MainScene::keepGame() {
    if (savedGameFile == nullptr) {
        return;
    }
    if (isGameInProgress(sceneState) && isSettled()) {
        saveGame();
    }
    savedGameFile->finishWrites();
}

}  // namespace klondike
