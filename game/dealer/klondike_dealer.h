#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "game/cards/card.h"
#include "game/cards/card_id.h"
#include "game/dealer/dealer.h"
#include "game/dealer/move_data.h"
#include "game/dealer/saved_table.h"
#include "game/dealer/table_codes.h"

namespace klondike {

namespace testing {
class TableBuilder;
}

// The Klondike table: seven columns, four foundations, the waste and the stock, with the move
// rules, the placements, the stock cycle, automatic placement and hint highlights.
//
// Piles are named by an index and a from-cell flag: without the flag a row index 0..6 (a column);
// with it a cell index (0..3 a foundation, 4 the waste; 6 stands for the stock area in touch
// results); table_codes.h holds them and the encodings of the query results. A depth counts cards
// down from the top of a column (0 = the top card alone).
class KlondikeDealer : public Dealer {
  public:
    using CardList = std::vector<engine::RefPtr<Card>>;

    static constexpr int kPileListCount = 8;
    static constexpr int kColumnCardCount = 28;
    static constexpr int kStockCardCount = 24;
    // Anchor point indices.
    static constexpr int kFoundationAnchor = 0;
    static constexpr int kColumnAnchor = 1;
    static constexpr int kStockAnchor = 2;
    static constexpr int kDealStartAnchor = 3;
    static constexpr int kWasteAnchor = 4;
    // Layout mode bits.
    static constexpr int kModeReverse = 1;
    static constexpr int kModeLeftHanded = 2;
    // Tags of the pile pictures: foundation i is 10 + i, the stock 14, column j 20 + j.
    static constexpr int kFoundationPictureTag = 10;
    static constexpr int kStockPictureTag = 14;
    static constexpr int kColumnPictureTag = 20;
    // narrowState values.
    static constexpr int8_t kNarrowNone = -1;
    static constexpr int8_t kNarrowSqueezed = 1;
    static constexpr int8_t kNarrowRestore = 0;
    ENGINE_CREATE_FUNC(KlondikeDealer)
    KlondikeDealer() = default;
    ~KlondikeDealer() override;

    bool init() override;
    // Deals a new game (isRetry false: a fresh shuffle) or the last deal again. The first three
    // arguments are ignored.
    void initStockCardWithCut(int first, int count, int8_t kind, bool isRetry) override;
    // Writes a random order of the picture numbers 1..count to out and to savedDeal.
    void stockShuffle(int count, int* out, int8_t kind) override;
    // moveCount = 0; releases and empties every pile. The card nodes stay children until their
    // removal actions (putAwayAllCard) end.
    void reset(bool all) override;
    virtual int32_t getMoveCount() const { return moveCount; }
    virtual void setMoveCount(int32_t value) { moveCount = value; }
    virtual int32_t getRowW() const { return rowW; }
    virtual void setRowW(int32_t value) { rowW = value; }

    // Layout (klondike_dealer_layout.cpp).

    // Sets the layout from a mode (bit 0 reverse, bit 1 left-handed); unless keepPictures, creates
    // the twelve pile pictures.
    void initCardPosition(int mode, bool keepPictures);
    // Switches reverse mode and moves everything; false when bit 0 of mode is the current mode.
    bool changeCardPosition(int8_t mode);
    // Switches left-handed mode and moves the foundations, stock and waste. Always true.
    bool changeDeckPosition(bool left);
    // Marks the columns that reach too close to the screen edge (or may be restored); true when
    // narrowPosition is needed.
    bool checkNarrowPos(int8_t unused);
    // Squeezes or restores the columns marked by checkNarrowPos. Always true.
    bool narrowPosition(bool unused);
    // Reverse mode: lays out again the columns a move touched. False for a negative pile.
    bool rePosition(int from, int to, int depth, bool toCell, bool fromCell, bool undo);
    // Resting position of card `index` of a column by the column layout rule (current faces).
    engine::Vec2 columnCardPosition(int row, int index, bool squeezed) const;

    // Deal and clearing (klondike_dealer_deal.cpp).

    // Sends every card off the right edge and removes it from the table.
    void putAwayAllCard(bool unused);

    // Move rules (klondike_dealer_rules.cpp).

    // Face-up / face-down cards of a column (0 for an empty one).
    int checkFaceSideCount(int row) const;
    int checkBackSideCount(int row) const;
    // Depth of the deepest card at or above index `from` that still continues the run from the
    // top; -1 for an empty column, 0 when `from` is above the top card.
    int checkSerialCount(int row, int from) const;
    // Whether the card at depth of column pile (or the waste's top card) is a king.
    bool checkRowBackIsKing(int pile, int depth, bool fromCell) const;
    // All four foundations are complete.
    bool checkAceCellFull(bool unused) const;
    // Cell index of the top-row pile under a point (6 the stock area), -1 outside the top row.
    int checkFreeCellArea(engine::Vec2 point, int column) const;
    // The touched card: its index in a column, cellResult(cell), stockResult(pile) for the stock,
    // or kNoResult. The point is in view coordinates (origin top left).
    int checkTouchCardOrder(int pile, bool fromCell, engine::Vec2 point) const;
    // The card at depth of pile `from` may be laid on column `to`.
    bool checkReplaceRow(int from, int to, int depth, bool fromCell, bool allowEmpty) const;
    // The foundation the top card of pile `from` may be dropped on, or -1.
    int checkFreeCell(int from, int preferred, int depth, bool fromCell) const;
    // Destination of a tapped selection: cellResult(foundation), a row index, or kNoResult.
    int searchCell(int from, int depth, bool fromCell, bool allowEmpty) const;

    // Placements (klondike_dealer_placement.cpp). Each returns the former waste fan slot of a card
    // taken from a cell, 0 otherwise, and -1 for a negative index.

    // Cards dropped on a column after a drag.
    int replaceRow(int from, int to, int depth, bool fromCell);
    // A card dropped on a foundation after a drag.
    int placeFreeCell(int from, int cell, int unused, bool fromCell);
    // A tapped run, an automatic placement or an undo; dispatches "PLACED" once.
    int replaceCell(int from, int to, int depth, bool toCell, bool fromCell, int8_t wasteSlot,
                    int8_t speed);
    // Drags the selection by delta (design units), or (release) sends it back to rest.
    void moveByCard(int pile, int depth, engine::Vec2 delta, bool fromCell, bool release);
    // Shakes the selected card; false for a negative pile or an empty pile.
    bool replaceFailed(int pile, int depth, bool fromCell);
    // Turns up the top card of the first column whose top is face down (unless deferFlip) and
    // returns its row index, or -1.
    int openFrontCard(bool deferFlip);
    // Turns the top card of a column face down again (undo).
    bool closeFrontCard(int8_t row);

    // Stock and waste (klondike_dealer_stock.cpp).

    // Turns one or three cards to the waste, or the waste back onto an empty stock. Result:
    // drawResult(cards turned, cards shifted left), or turnBackResult(fanned cards).
    int8_t openDeck(bool drawThree, bool notify);
    // Undoes one openDeck: drawn > 0 takes drawn cards back and restores shifted slots; drawn <= 0
    // undoes a turn-back that had `shifted` fanned cards. Always true.
    bool placeBackDeck(bool unused, int8_t drawn, int8_t shifted);
    // Renumbers the waste z-orders 24, 25, ... and returns the z-order for a card on top.
    int checkDeckTopZOrder();
    // Resting position of a waste fan slot 0..2.
    engine::Vec2 wasteSlotPosition(int slot) const;

    // Automatic placement and highlights (klondike_dealer_auto.cpp).

    // The next automatic step; a record with toPile -1 means nothing was done.
    MOVE_DATA autoPlace(bool drawThree);
    // The bottom card of every non-empty column is face up (column `row` may hold one face-down
    // card when pending).
    bool checkAllOpen(int8_t row, bool pending) const;
    // Lights the top card of a cell, or the depth + 1 top cards of a column. False when empty.
    bool setHintForcus(int pile, int depth, bool fromCell, bool unused);
    // Removes every highlight it can reach. Always 0.
    int resetCardForcus(bool unused);

    // A game in progress kept and laid out again (klondike_dealer_restore.cpp).

    // The deal and every pile as they are now (resting state: cards still moving count as
    // arrived).
    SavedTable captureTable() const;
    // Replaces the table by a snapshot, laid out at once for the current layout and screen: no
    // deal animation, columns squeezed where they reach too far. The snapshot must be sound
    // (every card once).
    void restoreTable(const SavedTable& table);
    // No card and none of its pictures is moving or turning.
    bool isTableAtRest() const;

    // Read access for the scene and for tests.
    bool getIsReverse() const { return isReverse; }
    bool getIsDeckLeft() const { return isDeckLeft; }
    bool getIsExceptionalCase() const { return isExceptionalCase; }
    int8_t getFaceUpGap() const { return faceUpGap; }
    int8_t getNarrowState(int row) const { return narrowState[row]; }
    const int32_t* getSavedDeal() const { return savedDeal; }
    // The picture numbers the next retry deals, in dealing order.
    void setSavedDeal(const int* pictures) {
        for (int k = 0; k < kCardCount; ++k) {
            savedDeal[k] = pictures[k];
        }
    }
    // The number of the deal on the table (dealPictures in game/solver/deal_number.h), 0 when it
    // is not known (a game carried on from before numbers were kept).
    uint64_t getDealNumber() const { return dealNumber; }
    // Makes the numbered deal the one the next retry deals.
    void setDealNumber(uint64_t number);
    const CardList& getRowCards(int row) const { return rowCards[row]; }
    const CardList& getCellCards(int cell) const { return cellCards[cell]; }
    const CardList& getDeckCards() const { return deckCards; }

  private:
    // Lays out given tables for the tests.
    friend class testing::TableBuilder;

    // The pile a selection names: cell `pile` with fromCell, column `pile` otherwise; null for an
    // index outside the lists.
    CardList* pileList(int pile, bool fromCell);
    const CardList* pileList(int pile, bool fromCell) const;
    // Resting position of the next card laid on column `to` (normal: below the current top by the
    // face-up count so far; reverse: above the top by the cards still to come).
    engine::Vec2 columnDropPosition(int to, int faceUpSoFar, int stillToCome) const;
    // Moves the first `count` cards of a column to their rule positions in `duration`, column x
    // `spacing` apart. With atLeastOneFaceUp a column without a face-up card is laid out as if it
    // had one (the reverse re-layout after a move).
    void layOutColumn(int row, int count, bool squeezed, float duration, float spacing,
                      bool atLeastOneFaceUp);
    // Steps 4 to 7 of a layout switch: foundations, stock, waste and the pile pictures.
    void moveTopRowAndPictures();
    // Moves a waste card to another fan slot: a jump (or a move of `duration`), set directly when
    // the card is still running an action.
    void shiftWasteCard(Card* card, int slot, float duration);
    // Top row y and column y of the current layout.
    float topY() const { return anchorPos[kFoundationAnchor].y; }
    float columnY() const { return anchorPos[kColumnAnchor].y; }

    // Reverse mode: foundations, stock and waste near the bottom, the columns growing upward.
    bool isReverse = false;
    // Left-handed mode: stock and waste on the left, foundations on the right.
    bool isDeckLeft = false;
    // Distance after a face-up column card (half of it after a face-down one).
    int8_t faceUpGap = 20;
    // Set by automatic placement once a turn-back has happened; false after every deal.
    bool isExceptionalCase = false;
    // Picture numbers of the last shuffled deal in dealing order.
    int32_t savedDeal[kCardCount] = {};
    uint64_t dealNumber = 0;
    // Per column: -1 normal, 1 squeezed, 0 squeezed but to be restored.
    int8_t narrowState[kColumnCount] = {-1, -1, -1, -1, -1, -1, -1};
    // The columns, bottom card first. The eighth list is never used.
    CardList rowCards[kPileListCount];
    // 0..3 the foundations, 4 the waste (top card last); 5..7 stay empty.
    CardList cellCards[kPileListCount];
    // The stock; the last card is the top.
    CardList deckCards;
    // Card placements since the deal; placed cards take z-orders above it.
    int32_t moveCount = 0;
    // Horizontal distance between neighbouring piles.
    int32_t rowW = 45;
};

}  // namespace klondike
