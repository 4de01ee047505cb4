// The move rules: the questions the scene asks when the player touches, drags, drops or taps.
#include "engine/context.h"
#include "engine/log.h"
#include "engine/view.h"
#include "game/dealer/klondike_dealer.h"

namespace klondike {

namespace {

// Half the height of the top-row band that checkFreeCellArea answers for.
constexpr float kTopRowHalfBand = 45.0f;
// Columns of the top row over the waste and the stock, normal and left-handed.
constexpr int kFirstWasteColumn = 4;
// Normal layout: columns 0 to 3 are the foundations, 4 and 5 the waste, 6 the stock. Left-handed:
// 0 is the stock, 1 and 2 the waste, 3 to 6 the foundations.
constexpr int kStockColumn = 6;
constexpr int kLeftHandedStockColumn = 0;
constexpr int kLeftHandedLastWasteColumn = 2;
constexpr int kLeftHandedFirstFoundationColumn = 3;

// The card at depth from the top of a pile, or null.
Card* cardAtDepth(const KlondikeDealer::CardList& cards, int depth) {
    // Depth counts down from the top, so in a pile of 5 depth 0 is index 4 and depth 4 is index 0.
    const int n = static_cast<int>(cards.size());
    if (depth < 0 || depth >= n) {
        return nullptr;
    }
    return cards[static_cast<size_t>(n - 1 - depth)].get();
}

Card* topCard(const KlondikeDealer::CardList* cards) {
    return cards == nullptr || cards->empty() ? nullptr : cards->back().get();
}

}  // namespace

// Counts the face-up cards of a column; a row without a pile gives 0.
int KlondikeDealer::checkFaceSideCount(int row) const {
    const CardList* cards = pileList(row, false);
    int count = 0;
    if (cards != nullptr) {
        for (const auto& card : *cards) {
            count += card->getFaceSide() ? 1 : 0;
        }
    }
    return count;
}

int KlondikeDealer::checkBackSideCount(int row) const {
    const CardList* cards = pileList(row, false);
    return cards == nullptr ? 0 : static_cast<int>(cards->size()) - checkFaceSideCount(row);
}

// Counts how many cards below the top one continue its run, going down no further than index from.
// The top card itself is not counted: a face-down card under a fitting 8, 7, 6 gives 2. An empty
// or unknown column gives kNoResult, while a face-down top card gives 0.
int KlondikeDealer::checkSerialCount(int row, int from) const {
    const CardList* cards = pileList(row, false);
    if (cards == nullptr || cards->empty()) {
        return kNoResult;
    }
    const int n = static_cast<int>(cards->size());
    if (from > n - 1 || !cards->back()->getFaceSide()) {
        return 0;
    }
    int count = 0;
    // Testing against 0 as well keeps a negative from within the list.
    for (int index = n - 2; index >= from && index >= 0; --index) {
        const Card* card = (*cards)[static_cast<size_t>(index)].get();
        const Card* above = (*cards)[static_cast<size_t>(index + 1)].get();
        // The argument order matters: first the card that lies on top, then the one it lies on.
        if (!card->getFaceSide() || !fitsOnColumnCard(above->getCardID(), card->getCardID())) {
            break;
        }
        ++count;
    }
    return count;
}

// Tells whether the card to be moved is a king. From a cell only the waste's top card is
// considered, so a king on a foundation gives false; in a column the card at depth is tested.
bool KlondikeDealer::checkRowBackIsKing(int pile, int depth, bool fromCell) const {
    if (fromCell) {
        const Card* top = pile == kWasteCell ? topCard(&cellCards[kWasteCell]) : nullptr;
        return top != nullptr && isKing(top->getCardID());
    }
    const CardList* cards = pileList(pile, false);
    if (cards == nullptr) {
        return false;
    }
    const Card* card = cardAtDepth(*cards, depth);
    if (card == nullptr) {
        engine::log("check_row_back_at_pos_error");
        return false;
    }
    return isKing(card->getCardID());
}

// Counting is enough here, since checkFreeCell lets a foundation grow only in order.
bool KlondikeDealer::checkAceCellFull(bool /*unused*/) const {
    for (int i = 0; i < kFoundationCount; ++i) {
        if (cellCards[i].size() != kRanksPerSuit) {
            return false;
        }
    }
    return true;
}

// Tells which top-row pile a point belongs to: a foundation index, kWasteCell or kStockCell. Only
// the height is read from the point; the caller has to supply the column.
int KlondikeDealer::checkFreeCellArea(engine::Vec2 point, int column) const {
    const float y = anchorPos[kFoundationAnchor].y;
    // The lower edge belongs to the band and the upper one does not: with the row at 457 it covers
    // 412 up to just below 502.
    if (point.y < y - kTopRowHalfBand || point.y >= y + kTopRowHalfBand) {
        return kNoResult;
    }
    if (column < 0 || column >= kColumnCount) {
        return kNoResult;
    }
    if (isDeckLeft) {
        if (column == kLeftHandedStockColumn) {
            return kStockCell;
        }
        if (column <= kLeftHandedLastWasteColumn) {
            return kWasteCell;
        }
        // Left-handed, column 4 is foundation 1.
        return column - kLeftHandedFirstFoundationColumn;
    }
    if (column == kStockColumn) {
        return kStockCell;
    }
    if (column >= kFirstWasteColumn) {
        return kWasteCell;
    }
    return column;
}

// Finds what a touch hits in one pile. A column gives the card's index from the bottom, whereas
// the other move questions take a depth from the top. Cells and the stock give coded results
// through cellResult and stockResult.
int KlondikeDealer::checkTouchCardOrder(int pile, bool fromCell, engine::Vec2 point) const {
    if (pile < 0 || pile >= kPileListCount) {
        return kNoResult;
    }
    const engine::Vec2 at = convertToNodeSpace(engine::ctx().view()->convertToGL(point));
    if (!fromCell) {
        const CardList& cards = rowCards[pile];
        // Searches from the top card down, because the cards overlap and the upper one is the one
        // seen at the touched point.
        for (int index = static_cast<int>(cards.size()) - 1; index >= 0; --index) {
            if (cards[static_cast<size_t>(index)]->getBoundingBox().containsPoint(at)) {
                engine::log("Touch_Order:%d", index);
                return index;
            }
        }
        return kNoResult;
    }
    if (pile > kWasteCell) {
        // With no stock cards left the pile's picture takes the touch, so an empty stock can still
        // be tapped.
        if (deckCards.empty()) {
            const engine::Node* picture = getChildByTag(kStockPictureTag);
            if (picture != nullptr && picture->getBoundingBox().containsPoint(at)) {
                engine::log("empty_cell_touch");
                return stockResult(pile);
            }
            return kNoResult;
        }
        return deckCards.back()->getBoundingBox().containsPoint(at) ? stockResult(pile) : kNoResult;
    }
    const Card* top = topCard(&cellCards[pile]);
    return top != nullptr && top->getBoundingBox().containsPoint(at) ? cellResult(pile) : kNoResult;
}

// Asks whether the selected card may go on a column. For an empty column the answer is allowEmpty
// alone, with no look at the moving card, so a caller that wants only kings there must ask
// checkRowBackIsKing first.
bool KlondikeDealer::checkReplaceRow(int from, int to, int depth, bool fromCell,
                                     bool allowEmpty) const {
    if (from < 0 || to < 0 || to >= kColumnCount) {
        return false;
    }
    if (rowCards[to].empty()) {
        return allowEmpty;
    }
    const CardList* source = pileList(from, fromCell);
    if (source == nullptr) {
        return false;
    }
    const Card* moving = fromCell ? topCard(source) : cardAtDepth(*source, depth);
    if (moving == nullptr) {
        return false;
    }
    return fitsOnColumnCard(moving->getCardID(), rowCards[to].back()->getCardID());
}

// Finds the foundation for the top card of a pile. Foundations take one card at a time, so any
// depth above 0 is refused.
int KlondikeDealer::checkFreeCell(int from, int preferred, int depth, bool fromCell) const {
    if (depth > 0 || from < 0 || preferred < 0) {
        return kNoResult;
    }
    const Card* moving = topCard(pileList(from, fromCell));
    if (moving == nullptr) {
        return kNoResult;
    }
    const int id = moving->getCardID();
    if (isAce(id)) {
        // The preferred cell matters for an ace only, which may start any empty foundation;
        // another card has to go where its suit already lies.
        if (preferred < kFoundationCount && cellCards[preferred].empty()) {
            engine::log("ace_cell_check_%d", preferred);
            return preferred;
        }
        for (int i = 0; i < kFoundationCount; ++i) {
            if (cellCards[i].empty()) {
                return i;
            }
        }
        return kNoResult;
    }
    for (int i = 0; i < kFoundationCount; ++i) {
        const Card* top = topCard(&cellCards[i]);
        if (top != nullptr && fitsOnFoundationCard(id, top->getCardID())) {
            return i;
        }
    }
    return kNoResult;
}

// Looks for a destination in order of preference: a foundation, then a column with a fitting top
// card, then the first empty column if allowed. A foundation is returned through cellResult and a
// column as its plain index, so the caller can tell them apart.
int KlondikeDealer::searchCell(int from, int depth, bool fromCell, bool allowEmpty) const {
    const Card* top = from < 0 ? nullptr : topCard(pileList(from, fromCell));
    if (top == nullptr) {
        return kNoResult;
    }
    if (depth == 0) {
        const int id = top->getCardID();
        for (int i = 0; i < kFoundationCount; ++i) {
            const Card* foundationTop = topCard(&cellCards[i]);
            // kNoCard stands for an empty foundation, so one test covers starting a pile and
            // continuing it.
            if (fitsOnFoundation(id,
                                 foundationTop == nullptr ? kNoCard : foundationTop->getCardID())) {
                return cellResult(i);
            }
        }
    }
    for (int column = 0; column < kColumnCount; ++column) {
        // Passing false skips the empty columns here, so an occupied column further right is found
        // before an empty one on the left.
        if (checkReplaceRow(from, column, depth, fromCell, false)) {
            return column;
        }
    }
    if (allowEmpty) {
        for (int column = 0; column < kColumnCount; ++column) {
            if (rowCards[column].empty()) {
                return column;
            }
        }
    }
    return kNoResult;
}

}  // namespace klondike
