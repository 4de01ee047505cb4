// The life of a game: the first deal, start of play, the clock, new game and retry, the win and
// the "PLACED" event from the dealer.
#include <optional>
#include <utility>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/dealer/klondike_dealer.h"
#include "game/overlays/game_object.h"
#include "game/overlays/parameter_layer.h"
#include "game/resume/saved_game.h"
#include "game/resume/saved_game_file.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/scene/scene_transition.h"
#include "game/scene/winnable_deals.h"

namespace klondike {

namespace {

// Arguments the scene always passes to the deal; their meaning is the dealer's.
constexpr int kDealFirst = 1;
constexpr int kDealCount = 52;
constexpr int8_t kDealCut = 0;

constexpr const char* kTimerKey = "scheduledTimer";
constexpr float kTimerInterval = 1.f;  // seconds
constexpr int kPenaltyEvery = 10;      // seconds of play per time penalty

constexpr float kFirstDealDelay = 1.6f;   // from the first deal to the start of play
constexpr float kRedealDelay = 1.f;       // from clearing the table to the next deal
constexpr float kRestartDelay = 2.6f;     // from clearing the table to the start of play
constexpr float kResultTouchDelay = 2.f;  // after a win, until a touch deals again
constexpr float kAutoPlaceDelay = 0.25f;  // before the first automatic step after an event

// Chances of a full-screen advertisement: 1 in 3 after a deal chosen in the play menu, 1 in 2
// after the deal that follows a win.
constexpr uint32_t kAdChanceFromMenu = 3;
constexpr uint32_t kAdChanceAfterWin = 2;

// The fireworks of a won game: four shots, one every 0.75 s, alternating above and below a line
// 80 above the middle of the screen, at x 80, 240, 240, 80.
constexpr int kFireworkShots = 4;
constexpr float kFireworkInterval = 0.75f;
constexpr float kFireworkLineAboveMiddle = 80.f;
constexpr float kFireworkRise = 80.f;
constexpr float kFireworkOuterX = 80.f;
constexpr float kFireworkInnerX = 240.f;

// The time bonus of a win: 700000 / seconds, from 30 s on.
constexpr int32_t kTimeBonus = 700000;
constexpr int32_t kTimeBonusFrom = 30;

// Winning ratios (percent) that the records mark as high.
constexpr int32_t kHighRatioDrawThree = 30;
constexpr int32_t kHighRatioDrawOne = 60;

// Kinds of saveClearRecord.
constexpr int kRecordBestTime = 0;
constexpr int kRecordBestScore = 1;
constexpr int kRecordWin = 2;

constexpr int kMusicTrack = 1;
constexpr signed char kReverseFlagBit = 2;
constexpr int8_t kReverseLayoutMode = 1;

}  // namespace

void MainScene::runLater(float delay, std::function<void()> fn) {
    runAction(engine::Sequence::create(
        {engine::Delay::create(delay), engine::CallFunc::create(std::move(fn))}));
}

void MainScene::answerSettingDialog(engine::Touch* touch) {
    const int8_t answer = gameObject->runSettingDialog(touch);
    if (answer <= GameObject::kAnswerNone) {
        return;
    }
    if (answer == GameObject::kAnswerLeft) {
        isReverseType = true;
        GameManager::getInstance()->saveSettingFlag(kReverseFlagBit, false);
        cardDealer->changeCardPosition(kReverseLayoutMode);
    }
    dealFirstGame();
}

void MainScene::answerReviewDialog(engine::Touch* touch) {
    if (gameObject->runReviewDialog(touch) >= GameObject::kAnswerLeft) {
        dealFirstGame();
    }
}

void MainScene::enterState(const SceneTransition& transition) {
    sceneState = transition.state;
    if (transition.touchActive) {
        isTouchActive = *transition.touchActive;
    }
    if (transition.buttonsEnabled) {
        isButtonEnabled = *transition.buttonsEnabled;
    }
    if (transition.playMenuOpen) {
        isPlayMenuOpen = *transition.playMenuOpen;
    }
}

void MainScene::dealFirstGame() {
    // Leaving the dialog state at once keeps a second tap on the hiding dialog from dealing again.
    enterState(scene_transition::kFirstDeal);
    if (resumesSavedGame && savedGameFile != nullptr) {
        if (const std::optional<SavedGame> saved = savedGameFile->load()) {
            resumeGame(*saved);
            return;
        }
    }
    dealNewCards();
    runLater(kFirstDealDelay, [this] { startGame(true); });
}

void MainScene::dealNewCards() {
    if (isWinnableOnly) {
        followWinnableDeals();
        const uint64_t number = winnableDeals->take(isDrawThree);
        // The search for the deal after it starts at once.
        followWinnableDeals();
        if (number != 0) {
            cardDealer->setDealNumber(number);
            provenWinnableDeal = number;
            cardDealer->initStockCardWithCut(kDealFirst, kDealCount, kDealCut, true);
            return;
        }
        engine::log("winnable_deal_not_found");
    }
    cardDealer->initStockCardWithCut(kDealFirst, kDealCount, kDealCut, false);
}

void MainScene::startGame(bool isFirst) {
    GameManager* manager = GameManager::getInstance();
    if (isFirst) {
        if (manager->getIsiOS()) {
            manager->loadBottomAd();
        }
        manager->saveGameCount(isDrawThree, false);
    }
    isResumed = false;
    isRecordInvalid = false;
    if (isAutoPlaceButtonOn) {
        popUpAutoPlaceButton(false, 0);
    }
    playMoveCount = 0;
    startPlay();
    // The new deal replaces the kept game.
    saveGame();
}

void MainScene::startPlay() {
    GameManager* manager = GameManager::getInstance();
    isHintShown = false;
    enterState(scene_transition::kPlay);
    if (isShowParam) {
        parameterLayer->renderParam(ParameterLayer::kKindTime, elapsedTime, 0, true);
        parameterLayer->renderParam(ParameterLayer::kKindScore, score, 0, true);
        parameterLayer->renderParam(ParameterLayer::kKindMove, playMoveCount, 5, true);
    }
    schedule([this](float dt) { scheduledTimer(dt); }, kTimerInterval, kTimerKey);
    if (isBgmOn && !isBgmPlaying) {
        manager->playBGM(true, kMusicTrack);
        isBgmPlaying = true;
    }
}

void MainScene::scheduledTimer(float) {
    if (sceneState != scene_state::kInPlay) {
        return;
    }
    elapsedTime += 1;
    if (elapsedTime > 0 && elapsedTime % kPenaltyEvery == 0) {
        culcScore(MOVE_DATA{}, kScoreTenSeconds);
    }
    if (isShowParam) {
        parameterLayer->updateParam(ParameterLayer::kKindTime, elapsedTime, 0, true);
    }
}

void MainScene::stopForRedeal() {
    enterState(scene_transition::kRedeal);
    moveHistory.clear();
    elapsedTime = 0;
    score = 0;
    recycleCount = 0;
    isAutoMode = false;
}

void MainScene::runNewGame(bool isFromMenu, bool isAfterClear) {
    stopForRedeal();
    savedGameFile->saveOver();
    isRecordInvalid = false;

    parameterLayer->reset(true);
    if (isAfterClear) {
        parameterLayer->setVisible(isShowParam);
    } else if (!isShowParam) {
        parameterLayer->setVisible(false);
    }
    cardDealer->putAwayAllCard(true);
    GameManager::getInstance()->saveGameCount(isDrawThree, false);

    runLater(kRedealDelay, [this, isFromMenu] {
        cardDealer->reset(true);
        dealNewCards();
        const uint32_t chance = isFromMenu ? kAdChanceFromMenu : kAdChanceAfterWin;
        if (engine::random32() % chance == 0) {
            GameManager::getInstance()->loadInterstitialAd();
        }
    });
    runLater(kRestartDelay, [this] { startGame(false); });
}

void MainScene::runRetry(bool) {
    stopForRedeal();
    savedGameFile->saveOver();
    parameterLayer->reset(true);
    cardDealer->putAwayAllCard(true);

    runLater(kRedealDelay, [this] {
        cardDealer->reset(true);
        cardDealer->initStockCardWithCut(kDealFirst, kDealCount, kDealCut, true);
        if (engine::random32() % kAdChanceFromMenu == 0) {
            GameManager::getInstance()->loadInterstitialAd();
        }
    });
    runLater(kRestartDelay, [this] { startGame(false); });
}

void MainScene::endGame(bool isClear) {
    if (!isClear) {
        return;
    }
    enterState(scene_transition::kWon);
    isHintShown = false;

    cardDealer->dimField(true);
    parameterLayer->eraseParam(true);
    if (!isShowParam) {
        parameterLayer->setVisible(true);  // the records are shown in it
    }
    popUpActionButton(false, 0);
    if (isAutoPlaceButtonOn) {
        popUpAutoPlaceButton(false, 0);
    }
    unschedule(kTimerKey);
    savedGameFile->saveOver();
    gameObject->renderResult(GameObject::kResultVictory);

    GameManager* manager = GameManager::getInstance();
    if (isBgmOn) {
        manager->playBGM(false, kMusicTrack);
        isBgmPlaying = false;
        playSE(kEffectFinish, false);
    }

    const float lineY =
        engine::ctx().view()->getVisibleSize().height / 2.f + kFireworkLineAboveMiddle;
    for (int shot = 0; shot < kFireworkShots; ++shot) {
        const bool outer = shot == 0 || shot == kFireworkShots - 1;
        const engine::Vec2 at{outer ? kFireworkOuterX : kFireworkInnerX,
                              shot % 2 == 0 ? lineY + kFireworkRise : lineY - kFireworkRise};
        runLater(static_cast<float>(shot + 1) * kFireworkInterval, [this, at, shot] {
            if (!isDrawThree) {
                return;
            }
            cardDealer->renderHanabiEffect(at, static_cast<int8_t>(shot));
            playSE(kEffectBomb, false);
        });
    }

    if (elapsedTime >= kTimeBonusFrom) {
        score += kTimeBonus / elapsedTime;
    }

    int values[3] = {elapsedTime, score, 0};
    bool marks[3] = {false, false, false};
    if (isRecordInvalid) {
        engine::log("not_check_clear_data");
    } else {
        engine::log("check_save_clear_data");
        marks[0] = manager->saveClearRecord(kRecordBestTime, elapsedTime, isDrawThree) > 0;
        marks[1] = manager->saveClearRecord(kRecordBestScore, score, isDrawThree) > 0;
        values[2] = manager->saveClearRecord(kRecordWin, 0, isDrawThree);
        marks[2] = values[2] >= (isDrawThree ? kHighRatioDrawThree : kHighRatioDrawOne);
    }
    parameterLayer->renderRecord(values, marks, isRecordInvalid || !isShowRate);

    runLater(kResultTouchDelay, [this] { isTouchActive = true; });
}

void MainScene::resetGame(bool isClear) {
    isTouchActive = false;
    if (isClear) {
        gameObject->putAwayResult(true);
        parameterLayer->putAwayRecord();
        cardDealer->dimField(false);
        popUpActionButton(true, 0);
    }
    runNewGame(false, true);
}

void MainScene::onPlaced() {
    if (isPlacedHandled) {
        return;
    }
    isPlacedHandled = true;
    if (cardDealer->openFrontCard(false) >= 0) {
        playSE(kEffectFlip, false);
    }
    if (isAutoMode) {
        engine::log("auto_place_mode");
        if (isAutoPlaced) {
            runAutoPlace(true);
        } else {
            runLater(kAutoPlaceDelay, [this] { runAutoPlace(true); });
        }
    }
}

}  // namespace klondike
