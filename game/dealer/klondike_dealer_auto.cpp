// Automatic placement, the test that offers it, and the hint highlights.
#include <algorithm>

#include "engine/log.h"
#include "game/dealer/klondike_dealer.h"

namespace klondike {

namespace {

// Automatic moves use the fast duration.
constexpr int8_t kAutoSpeed = 1;
constexpr int8_t kHintKind = 1;
constexpr int8_t kClearKind = 0;
// Where each suit goes next: its foundation (home) and that foundation's top card.
struct FoundationPlan {
    int home[kSuitCount] = {-1, -1, -1, -1};
    int top[kSuitCount] = {kNoCard, kNoCard, kNoCard, kNoCard};

    bool fits(int cardId) const {
        const int s = suit(cardId);
        return home[s] >= 0 && fitsOnFoundation(cardId, top[s]);
    }
};

}  // namespace

MOVE_DATA KlondikeDealer::autoPlace(bool drawThree) {
    const MoveMode mode{drawThree, isReverse};
    // Automatic moves leave the card they uncover to the "PLACED" handler.
    constexpr int kNoneOpened = -1;

    // Each suit on a foundation keeps it; the others take the empty ones in suit order.
    FoundationPlan plan;
    int empty[kFoundationCount];
    int emptyCount = 0;
    for (int i = 0; i < kFoundationCount; ++i) {
        if (cellCards[i].empty()) {
            empty[emptyCount++] = i;
            continue;
        }
        const int id = cellCards[i].back()->getCardID();
        plan.home[suit(id)] = i;
        plan.top[suit(id)] = id;
    }
    int nextEmpty = 0;
    for (int s = 0; s < kSuitCount && nextEmpty < emptyCount; ++s) {
        if (plan.home[s] < 0) {
            plan.home[s] = empty[nextEmpty++];
        }
    }

    for (int row = 0; row < kColumnCount; ++row) {
        if (!rowCards[row].empty() && plan.fits(rowCards[row].back()->getCardID())) {
            const int home = plan.home[suit(rowCards[row].back()->getCardID())];
            const int slot = replaceCell(row, home, 0, true, false, 0, kAutoSpeed);
            return cardMoveRecord({row, false, home, true, 0}, slot, kNoneOpened, mode);
        }
    }

    const CardList& waste = cellCards[kWasteCell];
    if (!waste.empty() && plan.fits(waste.back()->getCardID())) {
        const int home = plan.home[suit(waste.back()->getCardID())];
        const int slot = replaceCell(kWasteCell, home, 0, true, true, 0, kAutoSpeed);
        return cardMoveRecord({kWasteCell, true, home, true, 0}, slot, kNoneOpened, mode);
    }

    const bool king = checkRowBackIsKing(kWasteCell, 0, true);
    const int dest = searchCell(kWasteCell, 0, true, king);
    if (dest >= 0) {
        const CardMove move{kWasteCell, true, resultIndex(dest), isCellResult(dest), 0};
        const int slot = replaceCell(kWasteCell, move.toPile, 0, move.toCell, true, 0, kAutoSpeed);
        return cardMoveRecord(move, slot, kNoneOpened, mode);
    }

    if (isExceptionalCase && deckCards.empty()) {
        return noMoveRecord(mode);
    }
    engine::log("auto_deck_open");
    const bool turnsBackCards = deckCards.empty() && !waste.empty();
    const int v = openDeck(isExceptionalCase ? false : drawThree, true);
    const StockStep step = decodeStockResult(v);
    if (step.drawn < 0) {
        // After any turn-back of cards the next passes draw one card at a time and the waste is
        // not turned back again, so the chain ends even when no card was fanned.
        if (step.shifted != 0 || turnsBackCards) {
            engine::log("check_exceptional_case");
            isExceptionalCase = true;
        }
    }
    return stockMoveRecord(v, mode);
}

// Face-down cards lie at the front of a column, so a face-up front card means the whole column is
// open. With pending set, column row may still hold one face-down card, which counts as open
// already; two make the result false.
bool KlondikeDealer::checkAllOpen(int8_t row, bool pending) const {
    bool result = true;
    for (int j = 0; j < kColumnCount; ++j) {
        if (pending && j == row) {
            if (checkBackSideCount(j) > 1) {
                result = false;
            }
            continue;
        }
        if (!rowCards[j].empty() && !rowCards[j].front()->getFaceSide()) {
            return false;
        }
    }
    return result;
}

bool KlondikeDealer::setHintForcus(int pile, int depth, bool fromCell, bool /*unused*/) {
    CardList* cards = pile < 0 ? nullptr : pileList(pile, fromCell);
    if (cards == nullptr || cards->empty()) {
        return false;
    }
    const int n = static_cast<int>(cards->size());
    // depth counts the cards lying on the picked one: with 6 cards and depth 2, indexes 3 to 5
    // light up. A depth beyond the column is clamped to its first card, and a cell lights only its
    // top card.
    const int first = fromCell ? n - 1 : std::max(n - 1 - depth, 0);
    for (int index = first; index < n; ++index) {
        (*cards)[static_cast<size_t>(index)]->setForcus(true, kHintKind);
    }
    return true;
}

int KlondikeDealer::resetCardForcus(bool /*unused*/) {
    for (int j = 0; j < kColumnCount; ++j) {
        for (const auto& card : rowCards[j]) {
            if (card->getIsPickUp()) {
                card->setForcus(false, kClearKind);
            }
        }
    }
    // Checking the top card is enough for cells, since setHintForcus lights no deeper card there.
    for (int c = 0; c <= kStockCell; ++c) {
        if (!cellCards[c].empty() && cellCards[c].back()->getIsPickUp()) {
            cellCards[c].back()->setForcus(false, kClearKind);
        }
    }
    return 0;
}

}  // namespace klondike
