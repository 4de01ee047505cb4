// Touches and keys: picking up, dragging, dropping and tapping cards, the stock, the result screen,
// the first-run dialogs and the back key.
#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/touch.h"
#include "engine/view.h"
#include "game/app/design.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/scene/scene_transition.h"

namespace klondike {

namespace {

// The same key must be used to schedule and unschedule, or the counter would go on running after
// the touch.
constexpr const char* kHoldCounterKey = "scheduleTouchHoldCounter";

enum Phase { kBegan = 0, kMoved = 1, kEnded = 2 };

// A touch becomes a drag once held this long and moved this far on one axis.
constexpr double kDragHoldTime = 0.05;  // seconds
// Each axis is tested by itself: a shift of (5, 0) starts a drag, while (4, 4) does not, although
// it is longer.
constexpr float kDragDistance = 5.f;    // design units

// The columns are taken as centred in the design width (in whole units).
constexpr int kDesignWidth = static_cast<int>(design::kWidth);
constexpr int kLastColumn = kColumnCount - 1;

}  // namespace

// Starts the hold counter and passes the touch on by scene state. While isTouchActive is false it
// returns false before anything but the hold time has changed.
bool MainScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchHoldTime = 0.f;
    if (!isTouchActive) {
        engine::log("touch_active_false");
        return false;
    }
    schedule([this](float dt) { scheduleTouchHoldCounter(dt); }, 0.f, kHoldCounterKey);
    touchStartPos = touch->getLocationInView();
    isDragging = false;
    switch (sceneState) {
        case scene_state::kInPlay:
            runPlayerTurn(kBegan, 0, touch);
            break;
        case scene_state::kWon:
            resetGame(true);
            break;
        case scene_state::kSettingDialog:
            answerSettingDialog(touch);
            break;
        case scene_state::kReviewDialog:
            answerReviewDialog(touch);
            break;
        default:
            break;
    }
    return true;
}

void MainScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (sceneState == scene_state::kInPlay) {
        runPlayerTurn(kMoved, 0, touch);
    }
}

void MainScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Done in every state, because onTouchBegan starts the counter before it looks at the state.
    unschedule(kHoldCounterKey);
    if (sceneState == scene_state::kInPlay) {
        runPlayerTurn(kEnded, 0, touch);
    }
}

// Ends a drag without a move: the cards go through the same moveByCard call as after a failed
// drop, and nothing is recorded or scored. Clearing selectedPile makes the later phases ignore
// this touch.
void MainScene::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    unschedule(kHoldCounterKey);
    if (isDragging && selectedPile >= 0 && !isOnStock) {
        cardDealer->moveByCard(selectedPile, selectedDepth, touch->getLocation(), isFromCell, true);
    }
    isDragging = false;
    selectedPile = -1;
}

void MainScene::scheduleTouchHoldCounter(float dt) {
    touchHoldTime += dt;
}

// Maps a design x to a column, splitting the space left over by the columns evenly between both
// sides. If w were 90 and the margin 5, x = 200 would give 195 / 90 = 2.17, so column 2.
int8_t MainScene::columnAt(float x) const {
    const int w = cardDealer->getRowW();
    const int margin = (kDesignWidth - kColumnCount * w) / 2;
    const float column = (x - static_cast<float>(margin)) / static_cast<float>(w);
    // Points beyond the outer columns count as those columns; the comparisons come before the
    // conversion, which would overflow for a point far outside the frame (and catch NaN).
    if (!(column >= 1.f)) {
        return 0;
    }
    if (column >= static_cast<float>(kLastColumn)) {
        return static_cast<int8_t>(kLastColumn);
    }
    // The value lies between 1 and the last column here, so the cast just drops the fraction.
    return static_cast<int8_t>(column);
}

// Runs one touch through its three phases, which share selectedPile, selectedDepth, isFromCell,
// isOnStock and isDragging. The first phase sets the selection, the second drags it, and the last
// drops it or treats it as a tap. A negative selectedPile switches the later phases off.
void MainScene::runPlayerTurn(int phase, int, engine::Touch* touch) {
    if (!isTouchActive) {
        return;
    }
    if (phase == kBegan) {
        clearHint();
        const engine::Vec2 p = touch->getLocation();
        const int8_t column = columnAt(p.x);
        const int top = cardDealer->checkFreeCellArea(p, column);
        // A hit in the cell area wins over the column under the same x.
        const int8_t pile = static_cast<int8_t>(top >= 0 ? top : column);
        // One number tells several cases apart: negative for nothing selectable, a cell result, a
        // stock result, or otherwise the place of the touched card in its column.
        const int result =
            cardDealer->checkTouchCardOrder(pile, top >= 0, touch->getLocationInView());
        isDragging = false;
        if (result < 0) {
            selectedPile = -1;
            engine::log(result == kNoResult ? "out_of_area" : "card_unselectable");
            return;
        }
        touchStartPos = touch->getLocationInView();
        isFromCell = isCellResult(result);
        isOnStock = isStockResult(result);
        selectedPile = pile;
        engine::log("c_row:%d,touch_res:%d", column, result);
        // The stock answers when the finger goes down. isOnStock then stops the later phases from
        // dragging or tapping the same pile again.
        if (isOnStock) {
            runOpenDeck(isDrawThree);
            return;
        }
        if (isFromCell) {
            selectedDepth = 0;
        } else {
            // Turns the place of the touched card into the depth that the dealer's move calls
            // expect. The mask keeps the low byte, so depths up to 127 pass unchanged.
            selectedDepth =
                static_cast<int8_t>(cardDealer->checkSerialCount(pile, resultIndex(result)) & 0xff);
        }
        return;
    }

    if (phase == kMoved) {
        if (static_cast<double>(touchHoldTime) < kDragHoldTime || selectedPile < 0 || isOnStock) {
            return;
        }
        // The start was stored in view coordinates and must be converted before it can be
        // subtracted from getLocation.
        const engine::Vec2 start = engine::ctx().view()->convertToGL(touchStartPos);
        const engine::Vec2 now = touch->getLocation();
        const engine::Vec2 delta{now.x - start.x, now.y - start.y};
        // Once a drag has begun it stays one, even if the finger returns to within 5 units of the
        // start, so the release is handled as a drop and not as a tap.
        if (std::fabs(delta.x) >= kDragDistance || std::fabs(delta.y) >= kDragDistance) {
            isDragging = true;
        } else if (!isDragging) {
            return;
        }
        // With false as the last argument the call gets the offset from the start; the calls that
        // end a drag pass the finger's location and true.
        cardDealer->moveByCard(selectedPile, selectedDepth, delta, isFromCell, false);
        return;
    }

    // Ended.
    if (selectedPile < 0 || isOnStock) {
        return;
    }
    if (isDragging) {
        const engine::Vec2 p = touch->getLocation();
        const int8_t column = columnAt(p.x);
        const int top = cardDealer->checkFreeCellArea(p, column);
        // No cell under the finger means a drop on a column. In both branches a refused drop falls
        // through to the moveByCard call below, which ends the drag without a move.
        if (top < 0) {
            const bool allowEmpty =
                cardDealer->checkRowBackIsKing(selectedPile, selectedDepth, isFromCell);
            if (cardDealer->checkReplaceRow(selectedPile, column, selectedDepth, isFromCell,
                                            allowEmpty)) {
                runReplace(false, false, column, false);
                return;
            }
        } else {
            const int dest =
                cardDealer->checkFreeCell(selectedPile, top, selectedDepth, isFromCell);
            if (dest >= 0) {
                runReplace(false, true, static_cast<int8_t>(dest), false);
                return;
            }
        }
        cardDealer->moveByCard(selectedPile, selectedDepth, p, isFromCell, true);
        return;
    }
    engine::log("touch_only");
    const bool allowEmpty = cardDealer->checkRowBackIsKing(selectedPile, selectedDepth, isFromCell);
    // A tap lets the dealer choose the destination. The result also says whether it is a cell or a
    // column, so it goes to runReplace still encoded and is reduced to an index there.
    const int dest = cardDealer->searchCell(selectedPile, selectedDepth, isFromCell, allowEmpty);
    if (dest < 0) {
        cardDealer->replaceFailed(selectedPile, selectedDepth, isFromCell);
    } else {
        runReplace(true, isCellResult(dest), static_cast<int8_t>(dest), false);
    }
}

// The back key only closes the play menu; in any other state it does nothing here.
void MainScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    engine::log("key_release_check");
    if (key == engine::KeyCode::Back && sceneState == scene_state::kPlayMenu) {
        enterState(scene_transition::kPlayMenuClosed);
        popUpPlayButton(false, 0);
    }
}

}  // namespace klondike
