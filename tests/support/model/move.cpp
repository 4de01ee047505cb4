/*
 * Applies a player's move to a copy of the table and puts moves into words for test messages. It
 * does not check whether a move is legal; the caller has to pass one that is.
 */
#include "tests/support/model/move.h"

#include <algorithm>

namespace klondike::model {

namespace {

constexpr int kDrawThreeCount = 3;

}  // namespace

std::string Move::describe(const Table& table) const {
    if (kind == Stock) {
        return turnsBack(table) ? "turn the waste back" : "deal from the stock";
    }
    const Pile& pile = table.pile(from);
    const int n = static_cast<int>(pile.size());
    // The clamp keeps a depth beyond the pile from reaching before its start; the whole pile is
    // then named.
    const Pile moved(pile.begin() + std::clamp(n - 1 - depth, 0, n), pile.end());
    return model::describe(moved) + " from " + from.describe() + " to " + to.describe();
}

Table after(const Table& before, const Move& move, bool drawThree) {
    Table table = before;
    if (move.kind == Move::Stock) {
        if (table.stock.empty()) {
            while (!table.waste.empty()) {
                // The last waste card goes to the stock first, so the card dealt first ends on top
                // again.
                table.stock.push_back(Card{table.waste.back().id, false});
                table.waste.pop_back();
            }
            return table;
        }
        const int count =
            drawThree ? std::min(kDrawThreeCount, static_cast<int>(table.stock.size())) : 1;
        for (int i = 0; i < count; ++i) {
            table.waste.push_back(Card{table.stock.back().id, true});
            table.stock.pop_back();
        }
        return table;
    }
    Pile& from = table.pile(move.from);
    Pile& to = table.pile(move.to);
    // Depth 0 takes the top card alone. The depth must be below the pile's size, and the two piles
    // must differ, because the insertion would invalidate iterators into its own pile.
    const auto first = from.end() - 1 - move.depth;
    to.insert(to.end(), first, from.end());
    from.erase(first, from.end());
    if (move.from.kind == PileRef::Column && !from.empty()) {
        from.back().up = true;
    }
    return table;
}

}  // namespace klondike::model
