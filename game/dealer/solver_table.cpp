#include "game/dealer/solver_table.h"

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

}  // namespace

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
