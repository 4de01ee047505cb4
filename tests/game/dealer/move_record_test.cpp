// The move records the dealer and the scene build: every field from the move, its waste slot and
// turned-up column, the stock's draw result and the game's mode.
#include <gtest/gtest.h>

#include "game/dealer/move_data.h"
#include "game/dealer/table_codes.h"

namespace klondike {
namespace {

// Builds move records from small hand-made inputs and compares them field by field. A card move
// brings its piles, depth, waste slot and turned-up column, while a stock move brings one packed
// draw result that has to be split again. Both also take the game's mode, whose two flags are
// given different values in some cases so that a swap would show.
TEST(MoveRecord, ACardMoveKeepsItsPilesDepthSlotTurnedUpColumnAndMode) {
    const MOVE_DATA m = cardMoveRecord({kWasteCell, true, 3, false, 0}, 2, 5, {true, true});
    EXPECT_EQ(m.drawn, 0);
    EXPECT_EQ(m.fanPos, 2);
    EXPECT_EQ(m.openedRow, 5);
    EXPECT_TRUE(m.fromCell);
    EXPECT_FALSE(m.toCell);
    EXPECT_EQ(m.fromPile, kWasteCell);
    EXPECT_EQ(m.toPile, 3);
    EXPECT_EQ(m.depth, 0);
    EXPECT_TRUE(m.drawThree);
    EXPECT_TRUE(m.reverseType);

    const MOVE_DATA run = cardMoveRecord({6, false, 0, false, 4}, 0, kNoResult, {false, false});
    EXPECT_EQ(run.depth, 4);
    EXPECT_EQ(run.fromPile, 6);
    EXPECT_FALSE(run.fromCell);
    EXPECT_EQ(run.openedRow, -1);
    EXPECT_FALSE(run.drawThree);
    EXPECT_FALSE(run.reverseType);
}

struct StockCase {
    const char* name;
    int result;
    int drawn;
    int fanPos;
};

// A turn-back is told from a draw by drawn being -1, and fanPos still counts the fanned cards.
const StockCase kStock[] = {
    {"three cards, two closed up", drawResult(3, 2), 3, 2},
    {"one card", drawResult(1, 0), 1, 0},
    {"a turn-back of two fanned cards", turnBackResult(2), -1, 2},
    {"nothing to turn back", kTurnBackResult, -1, 0},
};

TEST(MoveRecord, AStockMoveReadsTheDrawResult) {
    for (const auto& c : kStock) {
        SCOPED_TRACE(c.name);
        const MOVE_DATA m = stockMoveRecord(c.result, {false, true});
        EXPECT_EQ(m.drawn, c.drawn);
        EXPECT_EQ(m.fanPos, c.fanPos);
        EXPECT_EQ(m.openedRow, -1);
        EXPECT_FALSE(m.drawThree);
        EXPECT_TRUE(m.reverseType);
    }
}

TEST(MoveRecord, NoMoveSaysSoByItsDestination) {
    // Only the sign is fixed, so callers should test for a negative pile.
    EXPECT_LT(noMoveRecord({true, false}).toPile, 0);
}

}  // namespace
}  // namespace klondike
