// The player's moves and the game's own: card moves, stock moves, automatic placement, undo,
// scoring and the hint.
#include "engine/log.h"
#include "game/dealer/klondike_dealer.h"
#include "game/overlays/parameter_layer.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/scene/scoring.h"

namespace klondike {

namespace {

// Seconds before a grown column is squeezed after a tap and after a drop.
constexpr float kNarrowDelayTap = 0.3f;
// The squeeze runs through runLater in runReplace, 0.3 s after a tap and 0.15 s after a drop; undo
// squeezes at once instead.
constexpr float kNarrowDelayDrop = 0.15f;

// Speed argument of replaceCell: taps move at their own pace, undo uses the fast one.
constexpr int8_t kSpeedTap = 0;
constexpr int8_t kSpeedUndo = 2;

}  // namespace

// Carries out a move already found legal by runPlayerTurn, using the selection it left in
// selectedPile, selectedDepth and isFromCell. A tap passes the result of searchCell as
// destination, a drop passes a column or the result of checkFreeCell. The steps run in a fixed
// order: move the cards, turn the uncovered one, record, score, then test for the end of the game.
bool MainScene::runReplace(bool isTap, bool toCell, int8_t destination, bool) {
    playMoveCount += 1;
    const int8_t to = static_cast<int8_t>(resultIndex(destination));
    int result = 0;
    if (isTap) {
        isPlacedHandled = false;
        result = cardDealer->replaceCell(selectedPile, to, selectedDepth, toCell, isFromCell, 0,
                                         kSpeedTap);
    } else if (toCell) {
        result = cardDealer->placeFreeCell(selectedPile, destination, 0, isFromCell);
    } else {
        result = cardDealer->replaceRow(selectedPile, destination, selectedDepth, isFromCell);
    }
    if (isSeOn) {
        playSE(kEffectThrow, false);
    }
    // Must follow the move, since the card to turn is uncovered only once the others have left. A
    // negative value means that no card was turned.
    const int opened = cardDealer->openFrontCard(isTap);

    // The record takes the plain index in to, not the encoded destination, because runRedo hands
    // it back to the dealer as a pile number.
    const MOVE_DATA move = cardMoveRecord({selectedPile, isFromCell, to, toCell, selectedDepth},
                                          result, opened, {isDrawThree, isReverseType});
    moveHistory.push_back(move);
    culcScore(move, kScoreCardMove);

    // The score is already updated here, so the last move counts in it. The state test keeps a
    // game already won from ending twice; such a game goes to the other branch, which is why the
    // counter there tests the state again.
    if (cardDealer->checkAceCellFull(true) && sceneState != scene_state::kWon) {
        endGame(true);
    } else {
        if (opened >= 0) {
            if (!isTap) {
                playSE(kEffectFlip, false);
            }
            // Asked only after a card was turned over, as no other card move can reduce the
            // face-down cards.
            if (cardDealer->checkAllOpen(static_cast<int8_t>(opened), isTap)) {
                popUpAutoPlaceButton(true, 0);
            }
        }
        if (isShowParam && sceneState != scene_state::kWon) {
            parameterLayer->updateParam(ParameterLayer::kKindMove, playMoveCount, 0, true);
        }
    }
    if (isReverseType) {
        cardDealer->rePosition(selectedPile, to, selectedDepth, toCell, isFromCell, false);
    }
    if (cardDealer->checkNarrowPos(0)) {
        runLater(isTap ? kNarrowDelayTap : kNarrowDelayDrop,
                 [this] { cardDealer->narrowPosition(true); });
    }
    // This only marks a save as due. The game is written later, when the cards have come to rest,
    // so calling it during the animation is fine.
    noteMove();
    return true;
}

// Handles a touch on the stock, in the draw mode held by isDrawThree; the argument is ignored.
// Whether both piles are empty has to be read before openDeck, which changes them.
bool MainScene::runOpenDeck(bool) {
    // Nothing to deal and nothing to turn back: the touch changes nothing, so nothing is recorded,
    // counted or charged.
    const bool nothingToTurn =
        cardDealer->getDeckCards().empty() && cardDealer->getCellCards(kWasteCell).empty();
    const int v = cardDealer->openDeck(isDrawThree, false);
    if (nothingToTurn) {
        return true;
    }
    // Only a positive result raises the move count; any other result that gets this far is still
    // recorded and scored.
    if (v > 0) {
        playMoveCount += 1;
    }
    const MOVE_DATA move = stockMoveRecord(v, {isDrawThree, isReverseType});
    moveHistory.push_back(move);
    culcScore(move, kScoreStockMove);
    if (isShowParam) {
        parameterLayer->updateParam(ParameterLayer::kKindMove, playMoveCount, 0, true);
    }
    playSE(kEffectFlip, false);
    noteMove();
    return true;
}

// Makes one automatic move, which may be a stock move or a card move, and records it in the same
// history as the player's, so runRedo can take it back.
bool MainScene::runAutoPlace(bool) {
    engine::log("call_run_auto_place");
    isAutoMode = true;
    const MOVE_DATA move = cardDealer->autoPlace(isDrawThree);
    // A negative pile on either side means no move was made. History and score stay as they were,
    // but isAutoMode remains set.
    if (move.toPile < 0 || move.fromPile < 0) {
        return true;
    }
    isPlacedHandled = false;
    isAutoPlaced = true;
    moveHistory.push_back(move);
    culcScore(move, move.drawn > 0 ? kScoreStockMove : kScoreCardMove);
    if (cardDealer->checkAceCellFull(true)) {
        if (sceneState != scene_state::kWon) {
            endGame(true);
        }
    } else if (isShowParam && sceneState != scene_state::kWon) {
        parameterLayer->updateParam(ParameterLayer::kKindMove, playMoveCount, 0, true);
    }
    if (isReverseType) {
        cardDealer->rePosition(move.fromPile, move.toPile, 0, move.toCell, move.fromCell, false);
    }
    noteMove();
    return true;
}

// Takes back the latest move, despite its name, and returns false when the history is empty. The
// record stays in the history until the cards and the score are restored.
bool MainScene::runRedo(bool) {
    engine::log("called_redo");
    if (moveHistory.empty()) {
        return false;
    }
    // The marks go before the cards move: a lit waste card may go back into the stock.
    clearHint();
    const MOVE_DATA m = moveHistory.back();
    // A nonzero drawn marks a stock move. Undoing one leaves playMoveCount alone, unlike undoing a
    // card move.
    if (m.drawn != 0) {
        cardDealer->placeBackDeck(m.drawThree, m.drawn, m.fanPos);
        culcScore(m, kScoreUndoStockMove);
    } else {
        // The turned card is closed before the moved cards return, while it is still the front one
        // of its column. With a face-down card on the table again, the automatic placement button
        // is withdrawn.
        if (m.openedRow >= 0) {
            cardDealer->closeFrontCard(m.openedRow);
            if (isAutoPlaceButtonOn) {
                popUpAutoPlaceButton(false, 0);
            }
        }
        // Source and destination swap places, flags included: a move from column 2 to cell 1 is
        // undone as a move from cell 1 to column 2.
        cardDealer->replaceCell(m.toPile, m.fromPile, m.depth, m.fromCell, m.toCell, m.fanPos,
                                kSpeedUndo);
        if (isReverseType) {
            cardDealer->rePosition(m.toPile, m.fromPile, m.depth, m.fromCell, m.toCell, true);
        }
        if (cardDealer->checkNarrowPos(0)) {
            cardDealer->narrowPosition(true);
        }
        culcScore(m, kScoreUndoCardMove);
        // Undoing a card move counts as a move itself: after 10 moves it gives 11, not 9.
        playMoveCount += 1;
        if (isShowParam) {
            parameterLayer->updateParam(ParameterLayer::kKindMove, playMoveCount, 0, true);
        }
    }
    moveHistory.pop_back();
    noteMove();
    return true;
}

// Score and recycle count go through scoreAfter together and both are stored back, so each call
// builds on the one before. Undo uses the same path with its own kinds.
void MainScene::culcScore(MOVE_DATA move, int8_t kind) {
    const ScoreState after = scoreAfter({score, recycleCount}, move, kind);
    score = after.score;
    recycleCount = after.turnBacks;
    if (isShowParam && sceneState != scene_state::kWon) {
        parameterLayer->updateParam(ParameterLayer::kKindScore, score, 0, true);
    }
}

void MainScene::clearHint() {
    if (isHintShown) {
        isHintShown = false;
        cardDealer->resetCardForcus(true);
    }
}

// Marks every move it finds rather than the best one, going through the columns and then the
// waste. clearHint removes all the marks at the next touch or undo.
void MainScene::runHint(bool) {
    for (int8_t column = 0; column < kColumnCount; ++column) {
        const int serial = cardDealer->checkSerialCount(column, 0);
        const bool allowEmpty = cardDealer->checkRowBackIsKing(column, serial, false);
        const int dest = cardDealer->searchCell(column, serial, false, allowEmpty);
        if (dest >= 0) {
            // A run allowed onto an empty column is marked only if face-down cards lie beneath it;
            // otherwise moving it to another empty column would uncover nothing.
            if (!allowEmpty || cardDealer->checkBackSideCount(column) != 0) {
                cardDealer->setHintForcus(column, serial, false, false);
                isHintShown = true;
            }
        } else if (isCellResult(cardDealer->searchCell(column, 0, false, allowEmpty))) {
            // The whole run has no place, so the card at depth 0 is tried alone, and only a cell
            // counts as its destination.
            cardDealer->setHintForcus(column, 0, false, false);
            isHintShown = true;
        }
    }
    engine::log("deck_pos_search");
    const bool allowEmpty = cardDealer->checkRowBackIsKing(kWasteCell, 0, true);
    if (cardDealer->searchCell(kWasteCell, 0, true, allowEmpty) >= 0) {
        cardDealer->setHintForcus(kWasteCell, 0, true, false);
        isHintShown = true;
    }
}

}  // namespace klondike
