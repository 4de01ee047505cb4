/*
 * Sets up the table's starting state and size, empties the piles between deals, and turns a pile
 * index plus from-cell flag into the matching card list.
 */
#include "game/dealer/klondike_dealer.h"

#include "engine/context.h"
#include "engine/view.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"

namespace klondike {

namespace {

// Table sizes: the tall design and the 320 x 480 one.
constexpr engine::Size kTallTableSize{design::kWidth, design::kTallHeight};
constexpr engine::Size kShortTableSize{design::kWidth, design::kShortHeight};

}  // namespace

KlondikeDealer::~KlondikeDealer() = default;

bool KlondikeDealer::init() {
    if (!Dealer::init()) {
        return false;
    }
    isReverse = false;
    isExceptionalCase = false;
    moveCount = 0;
    const bool tall = GameManager::getInstance()->getBgType() == design::kTallBackground;
    setContentSize(tall ? kTallTableSize : kShortTableSize);
    visibleSize = engine::ctx().visibleSize();
    return true;
}

// Must run before a new deal, because initStockCardWithCut appends to these lists without clearing
// them, but after putAwayAllCard, which walks them to find the cards. savedDeal is kept for a
// retry.
void KlondikeDealer::reset(bool /*all*/) {
    moveCount = 0;
    deckCards.clear();
    for (int i = 0; i < kPileListCount; ++i) {
        rowCards[i].clear();
        cellCards[i].clear();
    }
}

// A non-null result may still be an empty list: pile 6 with fromCell gives cellCards[6], not
// deckCards.
KlondikeDealer::CardList* KlondikeDealer::pileList(int pile, bool fromCell) {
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
