#pragma once

// The integers the dealer and the scene exchange: the piles, the results of the touch and
// destination queries, the stock's draw result, and the event that ends a placement.
namespace klondike {

// Piles: columns 0..6; cells 0..3 the foundations, 4 the waste, 6 the stock area.
constexpr int kColumnCount = 7;
constexpr int kFoundationCount = 4;
constexpr int kWasteCell = 4;
constexpr int kStockCell = 6;

// The event the dealer dispatches when a placement's animation has ended.
constexpr const char* kPlacedEvent = "PLACED";

// Query results. A touch names a column card by its index, a cell's top card by cellResult(cell)
// and the stock by stockResult(pile); a destination names a column by its index and a foundation
// by cellResult(foundation); kNoResult is nothing there.
constexpr int kNoResult = -1;
constexpr int kCellResultBase = 100;
constexpr int kStockResultBase = 200;

constexpr int cellResult(int cell) {
    return kCellResultBase + cell;
}
constexpr int stockResult(int pile) {
    return kStockResultBase + pile;
}
// The result names a cell: a foundation, the waste or (touches) the stock.
constexpr bool isCellResult(int result) {
    return result >= kCellResultBase;
}
constexpr bool isStockResult(int result) {
    return result >= kStockResultBase;
}
// The column, card or cell index a non-negative result names.
constexpr int resultIndex(int result) {
    return result % kCellResultBase;
}

// The stock's draw result: kDrawResultFactor x cards drawn + waste cards shifted to make room, or,
// for a turn-back of the waste, kTurnBackResult - cards that were fanned (kTurnBackResult alone
// when there was nothing to turn back).
constexpr int kDrawResultFactor = 10;
constexpr int kTurnBackResult = -10;

constexpr int drawResult(int drawn, int shifted) {
    return kDrawResultFactor * drawn + shifted;
}
constexpr int turnBackResult(int fanned) {
    return kTurnBackResult - fanned;
}

// A draw result read back: cards drawn (-1 for a turn-back) and cards shifted (for a turn-back,
// the cards that were fanned).
struct StockStep {
    int drawn = 0;
    int shifted = 0;
};

constexpr StockStep decodeStockResult(int result) {
    if (result > 0) {
        return {result / kDrawResultFactor, result % kDrawResultFactor};
    }
    return {-1, (-result) % kDrawResultFactor};
}

}  // namespace klondike
