// The stock and the waste: drawing one or three cards, turning the waste back, the fan slots and
// the waste z-orders, and undoing both steps.
#include <algorithm>
#include <vector>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/events.h"
#include "engine/log.h"
#include "game/dealer/klondike_dealer.h"

namespace klondike {

namespace {

// Waste cards lie at z-orders 24, 25, ... from the bottom.
constexpr int kWasteZOrderBase = 24;
// Fan slots 0..2, 20 apart, slot 2 at the waste point.
constexpr int kTopSlot = 2;
constexpr float kSlotSpacing = 20.0f;
constexpr int kDrawThreeCount = 3;
// Durations (seconds).
constexpr float kDrawTurn = 0.1f;
constexpr float kDrawMove = 0.1f;
constexpr float kDrawOneShift = 0.05f;
constexpr float kTurnBackTurn = 0.05f;
constexpr float kTurnBackMove = 0.1f;

// A move to the card's resting position, followed by "PLACED" when notify is set.
void moveWithNotice(Card* card, engine::Vec2 rest, float duration, bool notify) {
    if (notify) {
        card->moveToRest(rest, duration,
                         [] { engine::ctx().events().dispatchCustom(kPlacedEvent); });
    } else {
        card->moveToRest(rest, duration);
    }
}

}  // namespace

// Slot 2 sits on the anchor itself; slot 1 lies 20 and slot 0 lies 40 to its left.
engine::Vec2 KlondikeDealer::wasteSlotPosition(int slot) const {
    return {anchorPos[kWasteAnchor].x + kSlotSpacing * static_cast<float>(slot - kTopSlot),
            anchorPos[kWasteAnchor].y};
}

// Renumbers the whole waste from the bottom and returns the first free z-order above it: five
// cards get 24 to 28 and the result is 29. An empty waste gives 24.
int KlondikeDealer::checkDeckTopZOrder() {
    CardList& waste = cellCards[kWasteCell];
    for (size_t k = 0; k < waste.size(); ++k) {
        waste[k]->setLocalZOrder(kWasteZOrderBase + static_cast<int>(k));
    }
    return kWasteZOrderBase + static_cast<int>(waste.size());
}

// The slot is recorded at once in both paths, so later steps that read getPlayPos() see the new
// slot even while the card is still travelling. A card with an action running jumps to its place
// and the duration is ignored.
void KlondikeDealer::shiftWasteCard(Card* card, int slot, float duration) {
    card->setPlayPos(static_cast<int8_t>(slot));
    const engine::Vec2 rest = wasteSlotPosition(slot);
    card->setCardPosition(rest);
    if (card->isRunningAnyAction()) {
        // A move still under way would carry the card on to its old slot; a shake would be cut
        // off tilted.
        card->stopAtRest();
        card->setPosition(rest);
        return;
    }
    card->moveToRest(rest, duration);
}

// Does one stock step and returns it packed in one number, which decodeStockResult() splits again.
// An empty stock means a turn-back, otherwise cards are dealt. With notify set, only the first
// card moved carries the "PLACED" notice, so a step reports once however many cards it moves.
int8_t KlondikeDealer::openDeck(bool drawThree, bool notify) {
    CardList& waste = cellCards[kWasteCell];
    if (deckCards.empty()) {
        engine::log("deck_close");
        // With stock and waste both empty no card moves, so no "PLACED" follows even when notify
        // is set.
        if (waste.empty()) {
            return kTurnBackResult;
        }
        int fanned = 0;
        bool first = true;
        while (!waste.empty()) {
            engine::RefPtr<Card> card = waste.back();
            // Counted before the slot is cleared below, because the undo needs to know how many
            // cards stood in slots 1 and 2.
            fanned += card->getPlayPos() > 0 ? 1 : 0;
            card->flip(kTurnBackTurn);
            card->setPlayPos(0);
            moveWithNotice(card.get(), anchorPos[kStockAnchor], kTurnBackMove, notify && first);
            first = false;
            waste.pop_back();
            deckCards.push_back(card);
        }
        // Two fanned cards give -10 - 2 = -12.
        return static_cast<int8_t>(turnBackResult(fanned));
    }

    int shifted = 0;
    int slot = 0;
    int drawCount = 1;
    if (drawThree) {
        // Close up the previous fan.
        const int n = static_cast<int>(waste.size());
        // Only the top three cards can be fanned. Cards already in slot 0 are neither moved nor
        // counted, so the count equals the slots the undo has to restore.
        for (int k = n - 1; k >= 0 && k >= n - kDrawThreeCount; --k) {
            Card* card = waste[static_cast<size_t>(k)].get();
            if (card->getPlayPos() > 0) {
                shiftWasteCard(card, 0, 0.0f);
                ++shifted;
            }
        }
        // A stock of two deals two cards, into slots 0 and 1.
        drawCount = std::min(kDrawThreeCount, static_cast<int>(deckCards.size()));
    } else if (!waste.empty()) {
        const int topSlot = waste.back()->getPlayPos();
        // The fan still has room: a top card in slot 0 puts the new one in slot 1. On an empty
        // waste the new card takes slot 0.
        if (topSlot < kTopSlot) {
            slot = topSlot + 1;
        } else {
            slot = kTopSlot;
            // Make room: the top card and the one below it move one slot left.
            const int n = static_cast<int>(waste.size());
            // Slots 0, 1, 2 become 0, 0, 1, which frees slot 2 for the new card and gives shifted
            // = 2.
            for (int k = n - 1; k >= 0 && k >= n - 2; --k) {
                Card* card = waste[static_cast<size_t>(k)].get();
                if (card->getPlayPos() > 0) {
                    shiftWasteCard(card, card->getPlayPos() - 1, kDrawOneShift);
                    ++shifted;
                }
            }
        }
    }

    // Taken before any card is dealt, so the new cards number upwards from the old waste and each
    // covers the one dealt before it.
    const int z0 = checkDeckTopZOrder();
    for (int i = 0; i < drawCount; ++i) {
        engine::RefPtr<Card> card = deckCards.back();
        const int cardSlot = drawThree ? i : slot;
        card->flip(kDrawTurn);
        card->setPlayPos(static_cast<int8_t>(cardSlot));
        const engine::Vec2 rest = wasteSlotPosition(cardSlot);
        card->setLocalZOrder(z0 + i);
        moveWithNotice(card.get(), rest, kDrawMove, notify && i == 0);
        waste.push_back(card);
        deckCards.pop_back();
    }
    // Three cards drawn and two shifted give 32. At most three cards are shifted, so the count
    // stays within the last digit.
    return static_cast<int8_t>(drawResult(drawCount, shifted));
}

// Takes back one openDeck() step from its decoded result. A positive drawn undoes a deal; any
// other value is handled as a turn-back, with shifted then the number of cards that were fanned.
bool KlondikeDealer::placeBackDeck(bool /*unused*/, int8_t drawn, int8_t shifted) {
    CardList& waste = cellCards[kWasteCell];
    if (drawn > 0) {
        for (int k = 0; k < drawn && !waste.empty(); ++k) {
            // The local reference keeps the card alive between leaving one pile and joining the
            // other.
            engine::RefPtr<Card> card = waste.back();
            card->flip(kDrawTurn);
            card->setPlayPos(0);
            card->moveToRest(anchorPos[kStockAnchor], kDrawMove);
            waste.pop_back();
            deckCards.push_back(card);
        }
        engine::log("moved_count1:%d", shifted);
        // Runs after the dealt cards have left, so the waste top is again the card that was on top
        // before the deal. With shifted = 2 the top card returns to slot 2 and the one below it to
        // slot 1.
        for (int j = 0; j < shifted; ++j) {
            const int index = static_cast<int>(waste.size()) - 1 - j;
            if (index < 0) {
                break;
            }
            Card* card = waste[static_cast<size_t>(index)].get();
            const int slot = shifted - j;
            card->setPlayPos(static_cast<int8_t>(slot));
            const engine::Vec2 rest = wasteSlotPosition(slot);
            card->moveToRest(rest, 0.0f);
            engine::log("disp_val_z_order PP:%d :%d", card->getPlayPos(), card->getLocalZOrder());
        }
        return true;
    }

    // Undo a turn-back: the cards come back in their old order, the fanned ones to
    // slots 1..shifted.
    const int unfanned = static_cast<int>(deckCards.size()) - shifted;
    // The turn-back pushed the waste top first, so the stock's top is the old waste bottom and
    // popping restores the order. With ten cards and shifted = 2, eight go to slot 0 here and the
    // last two are left for the fan.
    for (int k = 0; k < unfanned && !deckCards.empty(); ++k) {
        engine::RefPtr<Card> card = deckCards.back();
        card->flip(kTurnBackTurn);
        card->setPlayPos(0);
        const engine::Vec2 rest = wasteSlotPosition(0);
        card->moveToRest(rest, kTurnBackMove);
        deckCards.pop_back();
        waste.push_back(card);
    }
    engine::log("moved_count2:%d", shifted);
    // Must follow the loop above, since it counts the cards already back: after eight cards it
    // returns 32, and the two fanned cards take 32 and 33.
    const int z0 = checkDeckTopZOrder();
    for (int m = 1; m <= shifted && !deckCards.empty(); ++m) {
        engine::RefPtr<Card> card = deckCards.back();
        card->flip(kTurnBackTurn);
        card->setPlayPos(static_cast<int8_t>(m));
        card->setLocalZOrder(z0 + m - 1);
        const engine::Vec2 rest = wasteSlotPosition(m);
        card->moveToRest(rest, kTurnBackMove);
        deckCards.pop_back();
        waste.push_back(card);
    }
    return true;
}

}  // namespace klondike
