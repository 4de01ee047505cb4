// Carrying out moves between the columns, the foundations and the waste, dragging, the refused
// move and the turning of the card a move uncovers.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/events.h"
#include "engine/log.h"
#include "game/dealer/klondike_dealer.h"

namespace klondike {

namespace {

// Placed cards lie above every card placed before them.
constexpr int kPlacedZOrderBase = 52;
// Dragged cards lie above every resting card; a released card without a remembered z-order goes
// just above the placed ones.
constexpr int kDraggedZOrderBase = 105;
// A card's index in its pile is added to this and to the dragged base, so cards moved together
// keep their order.
constexpr int kReleasedZOrderBase = 53;
// Durations (seconds).
constexpr float kDropDuration = 0.1f;
constexpr float kFastDuration = 0.1f;
constexpr float kNearDuration = 0.15f;
constexpr float kFarDuration = 0.25f;
// Counted in pile indexes: column 1 to column 4 is near, column 0 to column 4 is far.
constexpr int kNearDistance = 3;
constexpr float kReleaseDuration = 0.1f;
constexpr float kShakeDuration = 0.1f;
constexpr float kTurnDuration = 0.1f;

// The cards a selection moves: the top card of a cell, or the depth + 1 top cards of a column.
std::vector<engine::RefPtr<Card>> selection(const KlondikeDealer::CardList& cards, int depth,
                                            bool fromCell) {
    if (cards.empty()) {
        return {};
    }
    // The callers check that the pile holds this many cards; a larger count would step before the
    // beginning of the list.
    const size_t count = fromCell ? 1 : static_cast<size_t>(depth) + 1;
    return {cards.end() - static_cast<std::ptrdiff_t>(count), cards.end()};
}

void dropFromSource(KlondikeDealer::CardList& cards, size_t count) {
    cards.erase(cards.end() - static_cast<std::ptrdiff_t>(count), cards.end());
}

}  // namespace

// Where the next card dropped on a column will rest, with normal gaps. The normal layout reads the
// current size, so each card must be pushed before the next one is asked for. On three cards with
// one face up and columnY 366, two arriving cards get 366 - 30 - 10 = 326 and then 366 - 40 - 20 =
// 306. In reverse mode the first of two rests 20 above columnY and the last at columnY itself.
engine::Vec2 KlondikeDealer::columnDropPosition(int to, int faceUpSoFar, int stillToCome) const {
    const float x = anchorPos[kColumnAnchor].x + static_cast<float>(to * rowW);
    if (isReverse) {
        return {x, columnY() + static_cast<float>(faceUpGap * stillToCome)};
    }
    const float half = static_cast<float>(faceUpGap / 2);
    const float size = static_cast<float>(rowCards[to].size());
    return {x, columnY() - half * size - half * static_cast<float>(faceUpSoFar)};
}

// Moves cards onto a column without asking whether the rules allow it; that is checkReplaceRow's
// part. Returns kNoResult if nothing was moved, the card's former play position if it came from a
// cell, and otherwise 0.
int KlondikeDealer::replaceRow(int from, int to, int depth, bool fromCell) {
    if (from < 0 || to < 0 || to >= kColumnCount || (!fromCell && from == to)) {
        return kNoResult;
    }
    CardList* source = pileList(from, fromCell);
    if (source == nullptr || source->empty() || static_cast<int>(source->size()) <= depth ||
        depth < 0) {
        return kNoResult;
    }
    // Holds its own references, so the cards stay valid while the lists change.
    const auto moved = selection(*source, depth, fromCell);
    int result = 0;
    if (fromCell) {
        result = moved.front()->getPlayPos();
        moved.front()->setPlayPos(0);
    }
    // Taken once, before the pushes; k is added below for the arriving cards, which count as face
    // up.
    const int faceUp = checkFaceSideCount(to);
    const int count = static_cast<int>(moved.size());
    for (int k = 0; k < count; ++k) {
        Card* card = moved[static_cast<size_t>(k)].get();
        // Raised before use so that each card of the group gets a higher z-order than the last:
        // from a count of 10, two cards get 63 and 64.
        ++moveCount;
        const engine::Vec2 rest = columnDropPosition(to, faceUp + k, count - 1 - k);
        card->moveToRest(rest, kDropDuration);
        // Forgets the z-order remembered by a drag. Otherwise the next release would put back the
        // one from the old pile.
        card->setAbility(0);
        card->setLocalZOrder(moveCount + kPlacedZOrderBase);
        rowCards[to].push_back(card);
    }
    // The moved cards are still the last ones of the source, because source and destination are
    // different lists. That is why a move onto the same column is refused above.
    dropFromSource(*source, moved.size());
    return result;
}

// Moves the top card of a pile onto a foundation. The suit and rank are not tested here, so the
// cell should come from checkFreeCell. The result has the same meaning as in replaceRow.
int KlondikeDealer::placeFreeCell(int from, int cell, int /*unused*/, bool fromCell) {
    if (from < 0 || cell < 0 || cell >= kFoundationCount) {
        return kNoResult;
    }
    CardList* source = pileList(from, fromCell);
    if (source == nullptr || source->empty() || (fromCell && from == cell)) {
        return kNoResult;
    }
    engine::RefPtr<Card> card = source->back();
    int result = 0;
    if (fromCell) {
        result = card->getPlayPos();
        card->setPlayPos(0);
    }
    const engine::Vec2 rest(anchorPos[kFoundationAnchor].x + static_cast<float>(cell * rowW),
                            anchorPos[kFoundationAnchor].y);
    card->moveToRest(rest, kDropDuration);
    card->setAbility(0);
    card->setLocalZOrder(moveCount + kPlacedZOrderBase);
    cellCards[cell].push_back(card);
    ++moveCount;
    source->pop_back();
    return result;
}

// The general move between columns, foundations and the waste, the only one here that can put a
// card back on the waste. Its result is the former play position when a card leaves a cell for
// somewhere other than the waste, and otherwise 0.
int KlondikeDealer::replaceCell(int from, int to, int depth, bool toCell, bool fromCell,
                                int8_t wasteSlot, int8_t speed) {
    if (from < 0 || to < 0) {
        return kNoResult;
    }
    CardList* source = pileList(from, fromCell);
    // The stock is no destination: a cell index above the waste gives null and the move is
    // refused.
    CardList* destination = toCell ? (to <= kWasteCell ? &cellCards[to] : nullptr)
                                   : (to < kColumnCount ? &rowCards[to] : nullptr);
    // A cell gives up one card only, and a depth of 0 also lets a pile with a single card pass the
    // size test below.
    if (fromCell) {
        depth = 0;
    }
    if (source == nullptr || destination == nullptr || source == destination || source->empty() ||
        depth < 0 || depth >= static_cast<int>(source->size())) {
        return kNoResult;
    }
    float duration = kFarDuration;
    // A positive speed wins over the distance. Without it a move between a column and a cell takes
    // the far duration even if the indexes are close.
    if (speed > 0) {
        duration = kFastDuration;
    } else if (std::abs(from - to) <= kNearDistance && toCell == fromCell) {
        duration = kNearDuration;
    }
    const bool toWaste = toCell && to == kWasteCell;
    const auto moved = selection(*source, depth, fromCell);
    const int count = static_cast<int>(moved.size());
    const int faceUp = toCell ? 0 : checkFaceSideCount(to);
    int result = 0;
    for (int k = 0; k < count; ++k) {
        Card* card = moved[static_cast<size_t>(k)].get();
        ++moveCount;
        engine::Vec2 rest;
        if (toWaste) {
            engine::log("back_to_deck_play_pos:%d", wasteSlot);
            // The slot must be kept on the card, since later layouts find a waste card's place
            // from its play position.
            card->setPlayPos(wasteSlot);
            card->setLocalZOrder(checkDeckTopZOrder());
            rest = wasteSlotPosition(wasteSlot);
        } else {
            if (fromCell) {
                result = card->getPlayPos();
                card->setPlayPos(0);
            }
            rest = toCell ? engine::Vec2(
                                anchorPos[kFoundationAnchor].x + static_cast<float>(to * rowW),
                                anchorPos[kFoundationAnchor].y)
                          : columnDropPosition(to, faceUp + k, count - 1 - k);
            card->setAbility(0);
            card->setLocalZOrder(moveCount + kPlacedZOrderBase);
        }
        // Only the first card carries the callback, so a move of several cards dispatches the
        // event once.
        if (k == 0) {
            card->moveToRest(rest, duration,
                             [] { engine::ctx().events().dispatchCustom(kPlacedEvent); });
        } else {
            card->moveToRest(rest, duration);
        }
        destination->push_back(card);
    }
    dropFromSource(*source, moved.size());
    return result;
}

// Drags the selected cards or lets them go. The delta is the whole distance from the resting
// place, not the step since the last call, and the resting place itself stays unchanged, so a
// release can return the cards to it.
void KlondikeDealer::moveByCard(int pile, int depth, engine::Vec2 delta, bool fromCell,
                                bool release) {
    CardList* cards = pile < 0 ? nullptr : pileList(pile, fromCell);
    if (cards == nullptr || cards->empty()) {
        return;
    }
    const int n = static_cast<int>(cards->size());
    // A depth beyond the pile is cut to the bottom card.
    const int first = fromCell ? n - 1 : std::max(n - 1 - depth, 0);
    for (int index = first; index < n; ++index) {
        Card* card = (*cards)[static_cast<size_t>(index)].get();
        const int i = fromCell ? 0 : index;
        if (!release) {
            card->setPosition(card->getCardPosition() + delta);
            // Remembered on the first drag step only; by the second the card already has its
            // raised z-order. Zero means nothing is remembered.
            if (card->getAbility() == 0) {
                card->setAbility(card->getLocalZOrder());
            }
            card->setLocalZOrder(moveCount + kDraggedZOrderBase + i);
            continue;
        }
        const int saved = card->getAbility();
        card->setLocalZOrder(saved != 0 ? saved : moveCount + kReleasedZOrderBase + i);
        // The remembered z-order is used up: a later drag remembers the z-order of that time.
        card->setAbility(0);
        card->moveToRest(card->getCardPosition(), kReleaseDuration);
        if (fromCell) {
            engine::log("move_by_countede");
        }
    }
}

// Shakes only the lowest card of the selection: with 5 cards and depth 1 that is index 3. The
// result says that there was a card to refuse, not that it shook.
bool KlondikeDealer::replaceFailed(int pile, int depth, bool fromCell) {
    CardList* cards = pile < 0 ? nullptr : pileList(pile, fromCell);
    if (cards == nullptr || cards->empty()) {
        return false;
    }
    const int n = static_cast<int>(cards->size());
    Card* card = (*cards)[static_cast<size_t>(fromCell ? n - 1 : std::max(n - 1 - depth, 0))].get();
    // A card still moving or shaking is left alone, so repeated refusals do not pile up actions.
    if (!card->isRunningAnyAction()) {
        card->shake(kShakeDuration);
    }
    return true;
}

// Finds the first column whose top card is face down and returns its index, turning the card
// unless deferFlip asks for the answer only. At most one card is turned per call.
int KlondikeDealer::openFrontCard(bool deferFlip) {
    for (int row = 0; row < kColumnCount; ++row) {
        if (!rowCards[row].empty() && !rowCards[row].back()->getFaceSide()) {
            if (!deferFlip) {
                rowCards[row].back()->flip(kTurnDuration);
            }
            return row;
        }
    }
    return kNoResult;
}

// Turns down whatever card is on top now, so when a move is taken back this has to happen before
// the cards return to the column. Returns true for every row from 0 up, even if no card was
// turned.
bool KlondikeDealer::closeFrontCard(int8_t row) {
    if (row < 0) {
        return false;
    }
    if (row < kColumnCount && !rowCards[row].empty() && rowCards[row].back()->getFaceSide()) {
        rowCards[row].back()->flip(kTurnDuration);
    }
    return true;
}

}  // namespace klondike
