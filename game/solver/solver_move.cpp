/*
 * Writes a move as one line: the taps if there are any, the card, then the piles it leaves and
 * reaches.
 */
#include "game/solver/solver_move.h"

#include "game/solver/solver_position.h"

namespace klondike::solver {

std::string SolverMove::text() const {
    std::string out;
    if (taps > 0) {
        out = std::to_string(taps) + (taps == 1 ? " tap, " : " taps, ");
    }
    out += cardText(card);
    if (count > 1) {
        // The named card is not counted again: three cards led by 7♥ give "7♥+2".
        out += "+" + std::to_string(count - 1);
    }
    const std::string column = "c";
    const std::string cell = "f";
    switch (kind) {
        case Kind::ColumnToFoundation:
            return out + " " + column + std::to_string(from) + "→" + cell + std::to_string(to);
        case Kind::ColumnToColumn:
            return out + " " + column + std::to_string(from) + "→" + column + std::to_string(to);
        case Kind::WasteToFoundation:
            // A waste move's `from` is a talon index, not a pile, so it is left out.
            return out + " w→" + cell + std::to_string(to);
        case Kind::WasteToColumn:
            return out + " w→" + column + std::to_string(to);
        case Kind::FoundationToColumn:
            return out + " " + cell + std::to_string(from) + "→" + column + std::to_string(to);
    }
    return out;
}

}  // namespace klondike::solver
