// The codes the dealer and the scene exchange: query results and the stock's draw result, each
// encoded by one side and read back by the other.
#include <gtest/gtest.h>

#include "game/dealer/table_codes.h"

namespace klondike {
namespace {

struct Result {
    const char* name;
    int result;
    bool cell;   // names a cell (the stock area counts as one)
    bool stock;  // names the stock
    int index;
};

const Result kResults[] = {
    {"a column card or a column", 0, false, false, 0},
    {"the last column", kColumnCount - 1, false, false, kColumnCount - 1},
    {"a deep column card", 18, false, false, 18},
    {"the first foundation", cellResult(0), true, false, 0},
    {"the last foundation", cellResult(kFoundationCount - 1), true, false, kFoundationCount - 1},
    {"the waste", cellResult(kWasteCell), true, false, kWasteCell},
    {"the stock", stockResult(kStockCell), true, true, kStockCell},
};

TEST(TableCodes, QueryResultsNameTheirPile) {
    for (const auto& r : kResults) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(isCellResult(r.result), r.cell);
        EXPECT_EQ(isStockResult(r.result), r.stock);
        EXPECT_EQ(resultIndex(r.result), r.index);
    }
    EXPECT_FALSE(isCellResult(kNoResult));
    EXPECT_FALSE(isStockResult(kNoResult));
}

struct Draw {
    const char* name;
    int result;
    int drawn;
    int shifted;
};

const Draw kDraws[] = {
    {"one card", drawResult(1, 0), 1, 0},
    {"one card, two shifted left", drawResult(1, 2), 1, 2},
    {"three cards, the fan closed up", drawResult(3, 2), 3, 2},
    {"the last two cards", drawResult(2, 0), 2, 0},
    {"a turn-back of a closed waste", turnBackResult(0), -1, 0},
    {"a turn-back of a fanned waste", turnBackResult(2), -1, 2},
    {"nothing to turn back", kTurnBackResult, -1, 0},
};

TEST(TableCodes, DrawResultsReadBackAsTheStepTheyEncode) {
    for (const auto& d : kDraws) {
        SCOPED_TRACE(d.name);
        // The dealer hands the result over as a signed byte.
        const StockStep step = decodeStockResult(static_cast<int8_t>(d.result));
        EXPECT_EQ(step.drawn, d.drawn);
        EXPECT_EQ(step.shifted, d.shifted);
    }
}

}  // namespace
}  // namespace klondike
