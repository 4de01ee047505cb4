// Table geometry: the layout variants, the column layout rule, squeezing long columns and the
// re-layout after moves in reverse mode.
#include <cmath>
#include <cstdio>

#include "engine/action.h"
#include "engine/sprite.h"
#include "game/dealer/klondike_dealer.h"

namespace klondike {

namespace {

// Layout constants (design units).
constexpr int kFaceUpGap = 20;
// Both rows share one grid: column c stands at 24 + 45c, so the stock at 294 is over column 6 and
// the waste anchor at 249 over column 5. Left-handed, the foundations start over column 3 (159)
// and the waste anchor is over column 2 (114). A new spacing needs new values for all four.
constexpr int kPileSpacing = 45;
constexpr float kLeftX = 24.0f;
constexpr float kStockX = 294.0f;
constexpr float kWasteX = 249.0f;
constexpr float kLeftHandedFoundationX = 159.0f;
constexpr float kLeftHandedWasteX = 114.0f;
constexpr float kDealStartX = -24.0f;
// Normal layout: topY = H - 50 - 30 - 31 (truncated), columnY = topY - 60 - 31.
constexpr float kTopMargin = 50.0f + 30.0f + 31.0f;
constexpr float kColumnDrop = 60.0f + 31.0f;
// Reverse mode: fixed rows whatever the screen height.
constexpr float kReverseTopY = 111.0f;
// The rows are 91 units apart as in the normal layout, but here the columns start above the top
// row and grow away from it.
constexpr float kReverseColumnY = 202.0f;
// The squeezed column gaps: 5 after every card, 12.5 more after a face-up one.
constexpr float kSqueezedGap = 5.0f;
// A face-up card thus takes 17.5 instead of 20 and a face-down one 5 instead of 10.
constexpr float kSqueezedFaceUpExtra = 12.5f;
// A column closer than this to the screen edge is squeezed.
constexpr float kNarrowMargin = 79.0f;
// Pile pictures.
constexpr float kPictureScale = 0.5f;
constexpr int kPictureZOrder = -1;
constexpr const char* kFoundationPicture = "bg/f01.png";
constexpr const char* kColumnPicture = "bg/f02.png";
constexpr const char* kStockPicture = "bg/f03.png";
// Durations (seconds).
constexpr float kColumnSwitchDuration = 0.25f;
constexpr float kTopRowSwitchDuration = 0.5f;
constexpr float kNarrowDuration = 0.15f;
constexpr float kRePositionShort = 0.1f;
constexpr float kRePositionLong = 0.2f;
constexpr int kRePositionLongDepth = 4;

engine::Sprite* makePilePicture(const char* file, engine::Vec2 position) {
    engine::Sprite* picture = engine::Sprite::create(file);
    picture->setScale(kPictureScale);
    picture->setPosition(position);
    return picture;
}

}  // namespace

// Sets the layout flags and the anchors that the position code reads, but moves no card: callers
// that switch layout must lay the piles out again afterwards. Any mode above 1 counts as
// left-handed, so mode is a sum of flags as changeDeckPosition builds it.
void KlondikeDealer::initCardPosition(int mode, bool keepPictures) {
    isReverse = (mode & kModeReverse) != 0;
    isDeckLeft = mode > 1;
    faceUpGap = kFaceUpGap;
    rowW = kPileSpacing;

    float top = kReverseTopY;
    float column = kReverseColumnY;
    if (!isReverse) {
        // With a height of 667.5 this gives 556.5, cut to 556, and the columns start at 465.
        top = std::trunc(visibleSize.height - kTopMargin);
        column = top - kColumnDrop;
    }
    anchorPos[kFoundationAnchor] = engine::Vec2(isDeckLeft ? kLeftHandedFoundationX : kLeftX, top);
    anchorPos[kColumnAnchor] = engine::Vec2(kLeftX, column);
    anchorPos[kStockAnchor] = engine::Vec2(isDeckLeft ? kLeftX : kStockX, top);
    anchorPos[kDealStartAnchor] = engine::Vec2(kDealStartX, column);
    anchorPos[kWasteAnchor] = engine::Vec2(isDeckLeft ? kLeftHandedWasteX : kWasteX, top);

    // Once the pictures are on the table the flag must be true, or a second set with the same tags
    // would be added. moveTopRowAndPictures moves the existing ones.
    if (keepPictures) {
        return;
    }
    for (int i = 0; i < kFoundationCount; ++i) {
        const engine::Vec2 at(anchorPos[kFoundationAnchor].x + static_cast<float>(i * rowW), top);
        addChild(makePilePicture(kFoundationPicture, at), kPictureZOrder,
                 kFoundationPictureTag + i);
    }
    addChild(makePilePicture(kStockPicture, anchorPos[kStockAnchor]), kPictureZOrder,
             kStockPictureTag);
    for (int j = 0; j < kColumnCount; ++j) {
        const engine::Vec2 at(anchorPos[kColumnAnchor].x + static_cast<float>(j * rowW), column);
        addChild(makePilePicture(kColumnPicture, at), kPictureZOrder, kColumnPictureTag + j);
    }
}

// Works out a resting place from the cards now in the column, so it must be called with the list
// complete. With columnY 366 and the cards down, down, up, up, the top card (index 3) has one
// face-up card below it: 366 - 30 - 10 = 326, or 366 - 15 - 12.5 = 338.5 squeezed.
engine::Vec2 KlondikeDealer::columnCardPosition(int row, int index, bool squeezed) const {
    const float x = anchorPos[kColumnAnchor].x + static_cast<float>(row * rowW);
    const CardList& cards = rowCards[row];
    const int n = static_cast<int>(cards.size());
    const float gap = squeezed ? kSqueezedGap : static_cast<float>(faceUpGap / 2);
    const float faceUpExtra = squeezed ? kSqueezedFaceUpExtra : static_cast<float>(faceUpGap / 2);
    if (!isReverse) {
        // Every card below adds a gap, a face-up one the extra too.
        int faceUpBelow = 0;
        for (int k = 0; k < index && k < n; ++k) {
            faceUpBelow += cards[k]->getFaceSide() ? 1 : 0;
        }
        return {x, columnY() - gap * static_cast<float>(index) -
                       faceUpExtra * static_cast<float>(faceUpBelow)};
    }
    // Reverse: the top card rests at columnY and the pile climbs upward from it.
    const int above = n - 1 - index;
    // This count runs up to the top card, and the 1 taken off below stands for the top card
    // itself, which needs no room above it. With columnY 202 and the cards down, down, up, up, the
    // bottom card rests at 202 + 30 + 10 = 242 and the top one at 202. With no face-up card the
    // result is one extra too low, which layOutColumn can make up for.
    int faceUpFromHere = 0;
    for (int k = index; k < n; ++k) {
        faceUpFromHere += cards[k]->getFaceSide() ? 1 : 0;
    }
    return {x, columnY() + gap * static_cast<float>(above) +
                   faceUpExtra * static_cast<float>(faceUpFromHere - 1)};
}

// Moves the lowest count cards of a column to their resting places. A count below the column's
// size leaves the upper cards alone, and zero or less moves nothing.
void KlondikeDealer::layOutColumn(int row, int count, bool squeezed, float duration, float spacing,
                                  bool atLeastOneFaceUp) {
    const CardList& cards = rowCards[row];
    const int n = static_cast<int>(cards.size());
    const bool noFaceUp = atLeastOneFaceUp && checkFaceSideCount(row) == 0;
    for (int i = 0; i < count && i < n; ++i) {
        engine::Vec2 position = columnCardPosition(row, i, squeezed);
        position.x = anchorPos[kColumnAnchor].x + spacing * static_cast<float>(row);
        if (isReverse && noFaceUp) {
            // A column without a face-up card is laid out as if its top card were face up.
            const float faceUpExtra =
                squeezed ? kSqueezedFaceUpExtra : static_cast<float>(faceUpGap / 2);
            position.y += faceUpExtra;
        }
        cards[i]->moveToRest(position, duration);
    }
}

// Acts only when the reverse flag changes; a mode that differs just in handedness returns false,
// and changeDeckPosition handles that case.
bool KlondikeDealer::changeCardPosition(int8_t mode) {
    if (((mode & kModeReverse) != 0) == isReverse) {
        return false;
    }
    // Must come before the layout calls, which read the new isReverse and anchors. The columns
    // then get the normal gaps; one still marked as squeezed is squeezed again by narrowPosition.
    initCardPosition(mode, true);
    for (int j = 0; j < kColumnCount; ++j) {
        layOutColumn(j, static_cast<int>(rowCards[j].size()), false, kColumnSwitchDuration,
                     static_cast<float>(rowW), false);
    }
    moveTopRowAndPictures();
    return true;
}

// The column anchor does not depend on the hand, so the column cards stay where they are and only
// the top row has to move.
bool KlondikeDealer::changeDeckPosition(bool left) {
    initCardPosition((isReverse ? kModeReverse : 0) + (left ? kModeLeftHanded : 0), true);
    moveTopRowAndPictures();
    return true;
}

void KlondikeDealer::moveTopRowAndPictures() {
    const engine::Vec2 foundation = anchorPos[kFoundationAnchor];
    for (int i = 0; i < kFoundationCount; ++i) {
        const engine::Vec2 at(foundation.x + static_cast<float>(i * rowW), foundation.y);
        for (const auto& card : cellCards[i]) {
            card->moveToRest(at, kTopRowSwitchDuration);
        }
        if (engine::Node* picture = getChildByTag(kFoundationPictureTag + i)) {
            picture->runAction(engine::MoveTo::create(kTopRowSwitchDuration, at));
        }
    }
    // The stock cards jump to the new place without an animation; both the resting place and the
    // shown position are set, since a drag starts from the resting place.
    for (const auto& card : deckCards) {
        card->setCardPosition(anchorPos[kStockAnchor]);
        card->setPosition(anchorPos[kStockAnchor]);
    }
    for (const auto& card : cellCards[kWasteCell]) {
        card->moveToRest(wasteSlotPosition(card->getPlayPos()), kTopRowSwitchDuration);
    }
    if (engine::Node* picture = getChildByTag(kStockPictureTag)) {
        picture->runAction(engine::MoveTo::create(kTopRowSwitchDuration, anchorPos[kStockAnchor]));
    }
    for (int j = 0; j < kColumnCount; ++j) {
        if (engine::Node* picture = getChildByTag(kColumnPictureTag + j)) {
            const engine::Vec2 at(anchorPos[kColumnAnchor].x + static_cast<float>(j * rowW),
                                  anchorPos[kColumnAnchor].y);
            picture->runAction(engine::MoveTo::create(kTopRowSwitchDuration, at));
        }
    }
}

// Only decides which columns need a new layout and records it in narrowState; narrowPosition does
// the moving. Returns true when at least one column waits for it.
bool KlondikeDealer::checkNarrowPos(int8_t /*unused*/) {
    const float height = visibleSize.height;
    bool needed = false;
    for (int j = 0; j < kColumnCount; ++j) {
        const CardList& cards = rowCards[j];
        if (cards.empty()) {
            continue;
        }
        if (narrowState[j] == kNarrowNone) {
            // The resting place is tested, not the place on screen, so a card still on its way
            // counts as arrived. The card nearest the edge is the bottom one in reverse mode and
            // the top one otherwise.
            const bool tooLong = isReverse
                                     ? cards.front()->getCardPosition().y >= height - kNarrowMargin
                                     : cards.back()->getCardPosition().y < kNarrowMargin;
            if (tooLong) {
                narrowState[j] = kNarrowSqueezed;
                needed = true;
            }
        } else if (narrowState[j] == kNarrowSqueezed) {
            // Would the column fit again with the normal gaps?
            const float n = static_cast<float>(cards.size());
            const float f = static_cast<float>(checkFaceSideCount(j));
            const float half = static_cast<float>(faceUpGap / 2);
            // In the normal layout this is the top card's place with normal gaps. With columnY
            // 366, 18 cards of which 12 are face up end at 366 - 170 - 110 = 86 and fit, while one
            // more face-up card gives 66 and the squeeze stays.
            const bool fits =
                isReverse ? columnY() + half * (n - 2) + half * (f - 2) < height - kNarrowMargin
                          : columnY() - half * (n - 1) - half * (f - 1) >= kNarrowMargin;
            if (fits) {
                narrowState[j] = kNarrowRestore;
            }
            // A squeezed column is reported even if it stays squeezed, because cards dropped on it
            // were placed with the normal gaps and have to be drawn in.
            needed = true;
        }
    }
    return needed;
}

// Carries out what checkNarrowPos recorded. A squeezed column keeps its state, so each call lays
// it out again.
bool KlondikeDealer::narrowPosition(bool /*unused*/) {
    for (int j = 0; j < kColumnCount; ++j) {
        const int n = static_cast<int>(rowCards[j].size());
        if (narrowState[j] == kNarrowSqueezed) {
            layOutColumn(j, n, true, kNarrowDuration, static_cast<float>(kPileSpacing), false);
        } else if (narrowState[j] == kNarrowRestore) {
            layOutColumn(j, n, false, kNarrowDuration, static_cast<float>(kPileSpacing), false);
            // Only here does a column leave the restore state during play. checkNarrowPos passes
            // over columns in that state, so this call has to follow it.
            narrowState[j] = kNarrowNone;
        }
    }
    return true;
}

// Closes up the piles after a move has changed the lists. In reverse mode the top card stays at
// columnY, so every card beneath has to shift when cards come or go. A negative pile index is
// refused; cells are left alone.
bool KlondikeDealer::rePosition(int from, int to, int depth, bool toCell, bool fromCell,
                                bool undo) {
    if (from < 0 || to < 0) {
        return false;
    }
    const float duration = depth > kRePositionLongDepth ? kRePositionLong : kRePositionShort;
    const float spacing = static_cast<float>(kPileSpacing);
    const bool cellUndo = fromCell && toCell && undo;
    if (from < kColumnCount && (!fromCell || cellUndo)) {
        // The source may be left with face-down cards only, hence the last argument: it keeps the
        // room for a top card that is about to be turned.
        layOutColumn(from, static_cast<int>(rowCards[from].size()), false, duration, spacing, true);
    }
    if (to < kColumnCount) {
        // n already includes the depth + 1 cards that arrived. With 7 cards after a move of depth
        // 1, the lowest 5 are shifted.
        const int n = static_cast<int>(rowCards[to].size());
        if (!toCell) {
            // The moved cards are in place already.
            layOutColumn(to, n - 1 - depth, false, duration, spacing, true);
        } else if (cellUndo) {
            layOutColumn(to, n, false, duration, spacing, true);
        }
    }
    return true;
}

}  // namespace klondike
