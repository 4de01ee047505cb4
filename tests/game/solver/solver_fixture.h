#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dealer/solver_table.h"
#include "game/solver/deal_number.h"
#include "game/solver/solver.h"
#include "tests/game/dealer/dealer_fixture.h"

namespace klondike::testing {

// A dealer world for the solver: tables laid by the dealer tests' builder, read back as the
// solver's positions, and wins replayed move by move through the dealer's own checks and
// placements.
class SolverTest : public DealerTest {
  protected:
    // The dealer's table as a position (the test fails when the solver refuses it).
    solver::SolverPosition position() {
        solver::SolverPosition p;
        EXPECT_TRUE(solver::SolverPosition::fromPiles(solverTable(dealer()), p)) << text();
        return p;
    }

    // Lays the numbered deal on the dealer, as a retry of it deals it.
    void dealNumber(uint64_t number) {
        const auto pictures = dealPictures(number);
        dealer().reset(true);
        dealer().setSavedDeal(pictures.data());
        dealer().initStockCardWithCut(1, kCardCount, 0, true);
        settle();
    }

    // Plays the moves on the dealer, each one first checked by the dealer's own rules; empty when
    // every move was legal and the game ends won, otherwise what went wrong.
    std::string replay(const std::vector<solver::SolverMove>& moves, bool drawThree) {
        using Kind = solver::SolverMove::Kind;
        KlondikeDealer& d = dealer();
        for (size_t k = 0; k < moves.size(); ++k) {
            const solver::SolverMove& m = moves[k];
            const std::string where = "move " + std::to_string(k + 1) + " (" + m.text() + ")";
            for (int t = 0; t < m.taps; ++t) {
                d.openDeck(drawThree, false);
            }
            const KlondikeDealer::CardList* source = nullptr;
            int depth = m.count - 1;
            switch (m.kind) {
                case Kind::ColumnToFoundation:
                case Kind::ColumnToColumn:
                    source = &column(m.from);
                    break;
                case Kind::WasteToFoundation:
                case Kind::WasteToColumn:
                    source = &waste();
                    break;
                case Kind::FoundationToColumn:
                    source = &cell(m.from);
                    break;
            }
            if (static_cast<int>(source->size()) <= depth ||
                (*source)[source->size() - 1 - static_cast<size_t>(depth)]->getCardID() != m.card) {
                return where + ": the card is not there" + text();
            }
            bool legal = false;
            switch (m.kind) {
                case Kind::ColumnToFoundation:
                    legal = d.checkFreeCell(m.from, m.to, 0, false) == m.to;
                    d.replaceCell(m.from, m.to, 0, true, false, 0, 2);
                    break;
                case Kind::ColumnToColumn: {
                    const int index = static_cast<int>(source->size()) - 1 - depth;
                    legal = d.checkSerialCount(m.from, index) == depth &&
                            d.checkReplaceRow(m.from, m.to, depth, false,
                                              d.checkRowBackIsKing(m.from, depth, false));
                    d.replaceCell(m.from, m.to, depth, false, false, 0, 2);
                    break;
                }
                case Kind::WasteToFoundation:
                    legal = d.checkFreeCell(kWasteCell, m.to, 0, true) == m.to;
                    d.replaceCell(kWasteCell, m.to, 0, true, true, 0, 2);
                    break;
                case Kind::WasteToColumn:
                    legal = d.checkReplaceRow(kWasteCell, m.to, 0, true,
                                              d.checkRowBackIsKing(kWasteCell, 0, true));
                    d.replaceCell(kWasteCell, m.to, 0, false, true, 0, 2);
                    break;
                case Kind::FoundationToColumn:
                    legal = d.checkReplaceRow(m.from, m.to, 0, true, false);
                    d.replaceCell(m.from, m.to, 0, false, true, 0, 2);
                    break;
            }
            if (!legal) {
                return where + ": the dealer refuses it" + text();
            }
            d.openFrontCard(false);
        }
        settle();
        return d.checkAceCellFull(false) ? std::string() : "the moves end without a win" + text();
    }
};

}  // namespace klondike::testing
