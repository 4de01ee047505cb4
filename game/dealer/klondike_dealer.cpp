/*
 * Sets up the Klondike table's starting state, empties its piles and resolves a pile index with
 * its from-cell flag to a card list. The layout, rules and moves build on these lists, which
 * belong to the dealer.
 */
#include "game/dealer/klondike_dealer.h"

#include "engine/context.h"
#include "engine/view.h"
#include "game/app/game_manager.h"

namespace klondike {

namespace {

// Table sizes: the taller screens (background type 1) and the 320 x 480 design.
constexpr engine::Size kTallTableSize{320.0f, 568.0f};
constexpr engine::Size kShortTableSize{320.0f, 480.0f};
constexpr int kTallBackground = 1;

}  // namespace

KlondikeDealer::~KlondikeDealer() = default;

bool KlondikeDealer::init() {
    if (!Dealer::init()) {
        return false;
    }
    isReverse = false;
    isExceptionalCase = false;
    moveCount = 0;
    const bool tall = GameManager::getInstance()->getBgType() == kTallBackground;
    setContentSize(tall ? kTallTableSize : kShortTableSize);
    // Taken from the view, separately from the fixed content size chosen above.
    visibleSize = engine::ctx().visibleSize();
    return true;
}

// Leaves savedDeal and the layout fields alone, so the last deal can still be dealt again.
void KlondikeDealer::reset(bool /*all*/) {
    moveCount = 0;
    deckCards.clear();
    for (int i = 0; i < kPileListCount; ++i) {
        rowCards[i].clear();
        cellCards[i].clear();
    }
}

KlondikeDealer::CardList* KlondikeDealer::pileList(int pile, bool fromCell) {
    // Indices 0 to 7 are valid for both arrays; callers must handle null for others, such as -1.
    if (pile < 0 || pile >= kPileListCount) {
        return nullptr;
    }
    return fromCell ? &cellCards[pile] : &rowCards[pile];
}

const KlondikeDealer::CardList* KlondikeDealer::pileList(int pile, bool fromCell) const {
    if (pile < 0 || pile >= kPileListCount) {
        return nullptr;
    }
    return fromCell ? &cellCards[pile] : &rowCards[pile];
}

}  // namespace klondike
