// The shuffle, the deal and the clearing of the table.
#include <vector>

#include "engine/action.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/view.h"
#include "game/app/design.h"
#include "game/cards/shuffle.h"
#include "game/dealer/klondike_dealer.h"
#include "game/solver/deal_number.h"

namespace klondike {

namespace {

constexpr float kCardScale = 0.5f;
// Dealt column cards start above every other card.
constexpr int kDealZOrder = 52;
constexpr int kStockZOrder = 0;
// A column card waits (7 - column + index) x 0.1 s, then moves in 0.25 s: every column's top card
// lands at 0.95 s.
constexpr float kDealStep = 0.1f;
constexpr float kDealMove = 0.25f;
constexpr int kDealPlaceColumnFactor = 10;
constexpr int kDealPlaceStock = 100;
// Clearing: off the right edge, column and cell c after (7 - c) x 0.1 s, the stock after 0.6 s
// in left-handed mode.
constexpr float kPutAwayMargin = 20.0f;
constexpr float kPutAwayLeftStockDelay = 0.6f;

}  // namespace

void KlondikeDealer::stockShuffle(int count, int* out, int8_t /*kind*/) {
    shufflePictures(count, out, [] { return engine::random32(); });
    for (int k = 0; k < count && k < kCardCount; ++k) {
        savedDeal[k] = out[k];
    }
}

void KlondikeDealer::setDealNumber(uint64_t number) {
    setSavedDeal(dealPictures(number).data());
    dealNumber = number;
}

void KlondikeDealer::initStockCardWithCut(int /*first*/, int /*count*/, int8_t /*kind*/,
                                          bool isRetry) {
    isExceptionalCase = false;
    int order[kCardCount];
    if (isRetry) {
        for (int k = 0; k < kCardCount; ++k) {
            order[k] = savedDeal[k];
        }
    } else if (engine::ctx().random().isSeeded()) {
        // The seeded source's next draws are those of the deal numbered by the seed that starts
        // the generator here, so the shuffle below makes that numbered deal.
        dealNumber = engine::ctx().random().seedHere();
        stockShuffle(kCardCount, order, -1);
    } else {
        // Otherwise a random number names the deal, so that it can be dealt again anywhere.
        uint32_t number = 0;
        while (number == 0) {
            number = engine::random32();
        }
        setDealNumber(number);
        for (int k = 0; k < kCardCount; ++k) {
            order[k] = savedDeal[k];
        }
    }
    visibleSize = engine::ctx().visibleSize();
    for (int j = 0; j < kColumnCount; ++j) {
        narrowState[j] = kNarrowNone;
    }

    int dealt = 0;
    const float half = static_cast<float>(faceUpGap / 2);
    for (int c = 0; c < kColumnCount; ++c) {
        for (int i = 0; i <= c; ++i) {
            if (dealt >= kCardCount) {
                engine::log("counting_error");
                return;
            }
            const int n = order[dealt++];
            Card* card = Card::create();
            if (i < c) {
                card->setBackSide();
                card->setFaceSide(n);
            } else {
                card->setFaceSideFliped(n);
            }
            const float x = anchorPos[kColumnAnchor].x + static_cast<float>(c * rowW);
            const float y = isReverse ? columnY() + half * static_cast<float>(c - i)
                                      : columnY() - half * static_cast<float>(i);
            const engine::Vec2 rest(x, y);
            card->setPosition(anchorPos[kDealStartAnchor]);
            card->setCardPosition(rest);
            card->setDeckPos(static_cast<int8_t>(kDealPlaceColumnFactor * c + i));
            card->setPlayPos(0);
            card->setAbility(0);
            card->setScale(kCardScale);
            card->runAction(engine::Sequence::create({
                engine::Delay::create(static_cast<float>(kColumnCount - c + i) * kDealStep),
                engine::MoveTo::create(kDealMove, rest),
            }));
            addChild(card, kDealZOrder);
            rowCards[c].push_back(card);
        }
    }

    // The stock comes in from just beyond the screen edge on its own side.
    const engine::Vec2 stockStart(
        isDeckLeft ? -static_cast<float>(rowW) : design::kWidth + static_cast<float>(rowW), topY());
    for (int k = 0; k < kStockCardCount; ++k) {
        if (dealt >= kCardCount) {
            engine::log("counting_error");
            return;
        }
        const int n = order[dealt++];
        Card* card = Card::create();
        card->setBackSide();
        card->setFaceSide(n);
        card->setPosition(stockStart);
        card->setCardPosition(anchorPos[kStockAnchor]);
        card->setDeckPos(static_cast<int8_t>(kDealPlaceStock + k));
        card->setPlayPos(0);
        card->setAbility(0);
        card->setScale(kCardScale);
        card->runAction(engine::MoveTo::create(kDealMove, anchorPos[kStockAnchor]));
        addChild(card, kStockZOrder);
        deckCards.push_back(card);
    }
}

// Only starts the animations: the cards stay in their lists, which have to be emptied before the
// next deal appends to them.
void KlondikeDealer::putAwayAllCard(bool /*unused*/) {
    const engine::Vec2 away(visibleSize.width + kPutAwayMargin, anchorPos[kStockAnchor].y);
    auto sendAway = [&away](Card* card, float delay) {
        std::vector<engine::Action*> steps;
        if (delay > 0.0f) {
            steps.push_back(engine::Delay::create(delay));
        }
        steps.push_back(engine::MoveTo::create(kDealMove, away));
        // Removal comes last in the sequence, otherwise the card would vanish before it has slid
        // away.
        steps.push_back(engine::RemoveSelf::create());
        card->runAction(engine::Sequence::create(steps));
    };
    // One index serves both a column and a cell. Index 6 leaves after 0.1 s and index 0 after 0.7
    // s, so the table clears from the right.
    for (int c = 0; c < kColumnCount; ++c) {
        const float delay = static_cast<float>(kColumnCount - c) * kDealStep;
        for (const auto& card : rowCards[c]) {
            sendAway(card.get(), delay);
        }
        for (const auto& card : cellCards[c]) {
            sendAway(card.get(), delay);
        }
    }
    for (const auto& card : deckCards) {
        sendAway(card.get(), isDeckLeft ? kPutAwayLeftStockDelay : 0.0f);
    }
}

}  // namespace klondike
