// A game in progress taken from the table and laid out on it again: the snapshot of every pile
// and the deal, and the restored table laid out at once for the current layout and screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "engine/context.h"
#include "game/dealer/klondike_dealer.h"

namespace klondike {

namespace {

constexpr float kCardScale = 0.5f;
// Places in the first deal: column c's card i is 10 c + i, the stock's card k is 100 + k.
constexpr int kDealPlaceColumnFactor = 10;
// The last of the 24 stock cards gets 123, which still fits the int8_t that holds the place;
// column 6 ends at 66.
constexpr int kDealPlaceStock = 100;

// Lists the cards from the bottom up, the order in which restoreTable pushes them back.
SavedPile snapshot(const KlondikeDealer::CardList& cards) {
    SavedPile pile;
    pile.reserve(cards.size());
    for (const auto& card : cards) {
        pile.push_back(SavedCard{card->getCardID(), card->getFaceSide(), card->getPlayPos(),
                                 card->getLocalZOrder()});
    }
    return pile;
}

// Rounding to whole hundredths lets two heights be compared as integers: 568.004 and 568 both give
// 56800.
int32_t heightInHundredths(float height) {
    return static_cast<int32_t>(std::lround(static_cast<double>(height) * 100.0));
}

// Looks at the node and its direct children, so an action on a part of the card counts too; deeper
// levels are not searched.
bool runsAnything(const engine::Node& node) {
    if (node.isRunningAnyAction()) {
        return true;
    }
    for (const auto& child : node.getChildren()) {
        if (child->isRunningAnyAction()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Copies plain values, so the snapshot does not depend on the card nodes and outlives them. The
// positions are not saved: restoreTable works them out from the lists, the play positions and the
// narrow states.
SavedTable KlondikeDealer::captureTable() const {
    SavedTable table;
    for (int k = 0; k < kCardCount; ++k) {
        table.deal[static_cast<size_t>(k)] = cardIdFromPicture(savedDeal[k]);
    }
    for (int row = 0; row < kColumnCount; ++row) {
        table.columns[static_cast<size_t>(row)] = snapshot(rowCards[row]);
    }
    for (int cell = 0; cell < kFoundationCount; ++cell) {
        table.foundations[static_cast<size_t>(cell)] = snapshot(cellCards[cell]);
    }
    table.waste = snapshot(cellCards[kWasteCell]);
    table.stock = snapshot(deckCards);
    table.placements = moveCount;
    table.exceptionalCase = isExceptionalCase;
    SavedColumnLayout layout;
    layout.heightHundredths = heightInHundredths(visibleSize.height);
    layout.reverse = isReverse;
    std::copy(std::begin(narrowState), std::end(narrowState), layout.narrow.begin());
    table.layout = layout;
    return table;
}

// True when no card in the columns, the cells or the stock runs an action.
bool KlondikeDealer::isTableAtRest() const {
    auto atRest = [](const CardList& cards) {
        for (const auto& card : cards) {
            if (runsAnything(*card)) {
                return false;
            }
        }
        return true;
    };
    for (int i = 0; i < kPileListCount; ++i) {
        if (!atRest(rowCards[i]) || !atRest(cellCards[i])) {
            return false;
        }
    }
    return atRest(deckCards);
}

// Rebuilds the piles with new card nodes in a fixed order: clear the table, work out the deal,
// fill every list, then place the cards. The saved layout is only compared with the current one
// and not applied.
void KlondikeDealer::restoreTable(const SavedTable& table) {
    for (int i = 0; i < kPileListCount; ++i) {
        for (const auto& card : rowCards[i]) {
            card->removeFromParent();
        }
        for (const auto& card : cellCards[i]) {
            card->removeFromParent();
        }
    }
    for (const auto& card : deckCards) {
        card->removeFromParent();
    }
    reset(true);
    // Set after the reset so that it cannot overwrite them. The placement count has to match the
    // saved z-orders, because the next card placed takes its z-order from it.
    moveCount = table.placements;
    isExceptionalCase = table.exceptionalCase;
    visibleSize = engine::ctx().visibleSize();

    // Where each card was dealt: its place number and whether it was dealt face up (a column's
    // top card, which has no back picture).
    std::array<int8_t, kCardCount> dealPlace{};
    std::array<bool, kCardCount> dealtUp{};
    int dealt = 0;
    // The deal is stored column by column, column c taking c + 1 cards: entry 0 is column 0,
    // entries 1 and 2 are column 1, and the seven columns use 28 cards. Entry 28 is the first
    // stock card, place 100.
    for (int c = 0; c < kColumnCount; ++c) {
        for (int i = 0; i <= c; ++i, ++dealt) {
            // The id is used as an array index, so it has to lie between 0 and kCardCount - 1, and
            // each card must occur once in the deal for every place to be filled.
            const auto id = static_cast<size_t>(table.deal[static_cast<size_t>(dealt)]);
            dealPlace[id] = static_cast<int8_t>(kDealPlaceColumnFactor * c + i);
            dealtUp[id] = i == c;
        }
    }
    for (int k = 0; dealt < kCardCount; ++k, ++dealt) {
        const auto id = static_cast<size_t>(table.deal[static_cast<size_t>(dealt)]);
        dealPlace[id] = static_cast<int8_t>(kDealPlaceStock + k);
    }
    for (int k = 0; k < kCardCount; ++k) {
        savedDeal[k] = pictureFromCardId(table.deal[static_cast<size_t>(k)]);
        dealNumber = 0;
    }

    auto fill = [&](CardList& cards, const SavedPile& pile) {
        for (const SavedCard& saved : pile) {
            const auto id = static_cast<size_t>(saved.id);
            const int picture = pictureFromCardId(saved.id);
            Card* card = Card::create();
            if (dealtUp[id]) {
                card->setFaceSideFliped(picture);
            } else {
                // Both pictures have to be set before the side to show is chosen.
                card->setBackSide();
                card->setFaceSide(picture);
                card->setSideAtOnce(saved.up);
            }
            card->setDeckPos(dealPlace[id]);
            // The waste is laid out from this slot at the end, so it must be on the card before
            // then.
            card->setPlayPos(saved.slot);
            card->setAbility(0);
            card->setScale(kCardScale);
            addChild(card, saved.z);
            cards.push_back(card);
        }
    };
    for (int row = 0; row < kColumnCount; ++row) {
        fill(rowCards[row], table.columns[static_cast<size_t>(row)]);
    }
    for (int cell = 0; cell < kFoundationCount; ++cell) {
        fill(cellCards[cell], table.foundations[static_cast<size_t>(cell)]);
    }
    fill(cellCards[kWasteCell], table.waste);
    fill(deckCards, table.stock);

    // Sets the resting place along with the shown position: checkNarrowPos, drags and releases all
    // work from the resting place.
    auto place = [](Card* card, engine::Vec2 at) {
        card->setCardPosition(at);
        card->setPosition(at);
    };
    // Runs after all lists are full, because in reverse mode a card's place depends on the cards
    // above it. Every column starts with normal gaps and no squeeze, which is the state in which
    // checkNarrowPos tests the resting places just set.
    for (int row = 0; row < kColumnCount; ++row) {
        narrowState[row] = kNarrowNone;
        for (size_t i = 0; i < rowCards[row].size(); ++i) {
            place(rowCards[row][i].get(), columnCardPosition(row, static_cast<int>(i), false));
        }
    }
    // A table saved without a layout counts as a different one, and so does a saved height of 568
    // on a screen of 667.
    const bool sameLayout =
        table.layout && table.layout->heightHundredths == heightInHundredths(visibleSize.height) &&
        table.layout->reverse == isReverse;
    if (sameLayout) {
        // The squeezes the game had on this screen, as they were.
        std::copy(table.layout->narrow.begin(), table.layout->narrow.end(), narrowState);
    } else {
        // Columns that reach too close to the edge of this screen are squeezed, as after a move.
        checkNarrowPos(0);
    }
    for (int row = 0; row < kColumnCount; ++row) {
        // A column waiting to be restored is laid out squeezed as well: its cards keep the tight
        // gaps until narrowPosition loosens them.
        if (narrowState[row] == kNarrowNone) {
            continue;
        }
        for (size_t i = 0; i < rowCards[row].size(); ++i) {
            place(rowCards[row][i].get(), columnCardPosition(row, static_cast<int>(i), true));
        }
    }
    for (int cell = 0; cell < kFoundationCount; ++cell) {
        const engine::Vec2 at(anchorPos[kFoundationAnchor].x + static_cast<float>(cell * rowW),
                              anchorPos[kFoundationAnchor].y);
        for (const auto& card : cellCards[cell]) {
            place(card.get(), at);
        }
    }
    // Each waste card has its own slot, unlike the foundation and stock cards, which all share the
    // place of their pile.
    for (const auto& card : cellCards[kWasteCell]) {
        place(card.get(), wasteSlotPosition(card->getPlayPos()));
    }
    for (const auto& card : deckCards) {
        place(card.get(), anchorPos[kStockAnchor]);
    }
}

}  // namespace klondike
