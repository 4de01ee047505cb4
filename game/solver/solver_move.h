#pragma once

#include <cstdint>
#include <string>

namespace klondike::solver {

// One move of a solution in the game's own terms: piles are column rows 0..6 and foundation cells
// 0..3, as the table names them. A move from the waste first taps the stock `taps` times (each tap
// turns one or three cards, or the waste back when the stock is empty) until the card is the
// waste's top card.
struct SolverMove {
    enum class Kind : uint8_t {
        ColumnToFoundation,  // from column, to cell
        ColumnToColumn,      // from column, to column, `count` cards (the top ones)
        WasteToFoundation,   // from the talon index, to cell
        WasteToColumn,       // from the talon index, to column
        FoundationToColumn,  // from cell, to column
    };
    Kind kind = Kind::ColumnToColumn;
    uint8_t from = 0;
    uint8_t to = 0;
    uint8_t count = 1;
    uint8_t taps = 0;
    // The card moved (the lowest of a run).
    uint8_t card = 0;

    bool fromWaste() const {
        return kind == Kind::WasteToFoundation || kind == Kind::WasteToColumn;
    }
    bool toFoundation() const {
        return kind == Kind::ColumnToFoundation || kind == Kind::WasteToFoundation;
    }
    // The taps and card moves the player makes for it.
    int steps() const { return taps + 1; }
    // "7♥ c2→c5", "3 taps, Q♣ w→c1", "A♠ c3→f0".
    std::string text() const;
};

}  // namespace klondike::solver
