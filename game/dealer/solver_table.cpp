#include "game/dealer/solver_table.h"

#include <cstddef>

namespace klondike {

namespace {

solver::Pile pileOf(const KlondikeDealer::CardList& cards) {
    solver::Pile pile;
    pile.reserve(cards.size());
    for (const auto& card : cards) {
        pile.push_back({card->getCardID(), card->getFaceSide()});
    }
    return pile;
}

// The pile of a cell (a foundation or the waste), or null.
solver::Pile* cellPile(solver::TablePiles& piles, int cell) {
    if (cell >= 0 && cell < kFoundationCount) {
        return &piles.foundations[cell];
    }
    return cell == kWasteCell ? &piles.waste : nullptr;
}

solver::Pile* rowPile(solver::TablePiles& piles, int row) {
    return row >= 0 && row < kColumnCount ? &piles.columns[row] : nullptr;
}

// Moves the top `count` cards of one pile onto another, keeping their order and faces.
void moveTop(solver::Pile& from, solver::Pile& to, size_t count) {
    const auto first = from.end() - static_cast<std::ptrdiff_t>(count);
    to.insert(to.end(), first, from.end());
    from.erase(first, from.end());
}

// Moves the whole of one pile onto another a card at a time from its top, turned.
void turnOver(solver::Pile& from, solver::Pile& to, bool up) {
    while (!from.empty()) {
        to.push_back({from.back().id, up});
        from.pop_back();
    }
}

}  // namespace

void undoOnTable(solver::TablePiles& piles, const MOVE_DATA& move) {
    if (move.drawn > 0) {
        // The cards dealt go back to the stock, the last dealt first.
        for (int k = 0; k < move.drawn && !piles.waste.empty(); ++k) {
            piles.stock.push_back({piles.waste.back().id, false});
            piles.waste.pop_back();
        }
        return;
    }
    if (move.drawn < 0) {
        // A turn-back undone: the stock, all of it the waste before, goes back to the waste.
        turnOver(piles.stock, piles.waste, true);
        return;
    }
    if (move.openedRow >= 0 && move.openedRow < kColumnCount &&
        !piles.columns[move.openedRow].empty()) {
        piles.columns[move.openedRow].back().up = false;
    }
    // The card or run goes back from where it went: one card from a cell, depth + 1 from a row.
    solver::Pile* source = move.toCell ? cellPile(piles, move.toPile) : rowPile(piles, move.toPile);
    solver::Pile* destination =
        move.fromCell ? cellPile(piles, move.fromPile) : rowPile(piles, move.fromPile);
    const int count = move.toCell ? 1 : move.depth + 1;
    if (source == nullptr || destination == nullptr || source == destination || count <= 0 ||
        count > static_cast<int>(source->size())) {
        return;
    }
    moveTop(*source, *destination, static_cast<size_t>(count));
}

solver::TablePiles solverTable(const KlondikeDealer& dealer) {
    solver::TablePiles piles;
    for (int row = 0; row < kColumnCount; ++row) {
        piles.columns[row] = pileOf(dealer.getRowCards(row));
    }
    for (int cell = 0; cell < kFoundationCount; ++cell) {
        piles.foundations[cell] = pileOf(dealer.getCellCards(cell));
    }
    piles.waste = pileOf(dealer.getCellCards(kWasteCell));
    piles.stock = pileOf(dealer.getDeckCards());
    return piles;
}

}  // namespace klondike
