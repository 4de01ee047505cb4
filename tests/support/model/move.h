#pragma once

#include <string>

#include "tests/support/model/table.h"

namespace klondike::model {

// One move of a player: cards from one pile to another, or a touch on the stock (a deal, or
// turning the waste back when the stock is empty).
struct Move {
    enum Kind { Cards, Stock };
    Kind kind = Stock;
    PileRef from;  // cards: the card `depth` below the top of `from` and those above it
    int depth = 0;
    PileRef to;

    bool turnsBack(const Table& table) const { return kind == Stock && table.stock.empty(); }
    // The cards moved (0 for a stock touch).
    int cardCount() const { return kind == Cards ? depth + 1 : 0; }
    std::string describe(const Table& table) const;
};

// The table after `move`, once its cards have come to rest: the moved cards on top of their
// destination and the column card they uncovered turned up; a deal puts the stock's top one (or
// three) cards face up on the waste, top first; turning back puts the waste face down on the
// stock in reverse order.
Table after(const Table& before, const Move& move, bool drawThree);

}  // namespace klondike::model
