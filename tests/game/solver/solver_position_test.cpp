// The solver's view of a table: deals, tables read from the dealer, and the stock's reach.
#include <algorithm>
#include <set>

#include "game/solver/solver_rules.h"
#include "tests/game/solver/solver_fixture.h"

namespace klondike::testing {
namespace {

using solver::SolverPosition;

TEST(DealNumberTest, ANumberIsTheFirstDealOfTheRandomSourceSeededWithIt) {
    for (uint64_t number : {uint64_t{1}, uint64_t{5}, uint64_t{1000}, ~uint64_t{0}}) {
        TableWorld world(kShortScreen, number);
        engine::RefPtr<KlondikeDealer> dealer(KlondikeDealer::create());
        dealer->initCardPosition(kNormal, false);
        // The last argument is false, where SolverTest::dealNumber passes true after setting a
        // saved deal: here the dealer shuffles from the world's random source, and getSavedDeal
        // gives what came out.
        dealer->initStockCardWithCut(1, kCardCount, 0, false);
        const auto pictures = dealPictures(number);
        EXPECT_TRUE(std::equal(pictures.begin(), pictures.end(), dealer->getSavedDeal()))
            << "deal " << number;
    }
}

TEST(DealNumberTest, EachNumberIsAShuffleOfTheWholePackAndNeighboursDiffer) {
    std::set<std::array<int, kCardCount>> seen;
    for (uint64_t number = 1; number <= 200; ++number) {
        auto pictures = dealPictures(number);
        // Stored before the sort: once sorted, all the shuffles look the same and the set would
        // end with one entry instead of 200.
        seen.insert(pictures);
        std::sort(pictures.begin(), pictures.end());
        for (int k = 0; k < kCardCount; ++k) {
            ASSERT_EQ(pictures[k], k + 1) << "deal " << number;
        }
    }
    EXPECT_EQ(seen.size(), 200u);
}

class SolverPositionTest : public SolverTest {};

TEST_F(SolverPositionTest, ADealReadFromTheDealerIsTheDealItself) {
    dealNumber(7);
    const SolverPosition fromTable = position();
    const SolverPosition fromDeal = SolverPosition::fromDeal(dealPictures(7));
    EXPECT_EQ(fromTable.text(), fromDeal.text());
    EXPECT_EQ(solver::positionKey(fromTable, true), solver::positionKey(fromDeal, true));
}

TEST_F(SolverPositionTest, ATableInPlayKeepsItsCellsAndItsTalonOrder) {
    table(
        "f2: As..Ks; f0: Ah..Kh; f1: Ac..5c; c0: #Kd 9c; c1: 6c; c2: 7c; c3: #5d #6d 8c; c4: 10c; "
        "c5: Qc Jd; c6: Kc; w: 8d 2d@1; s: Ad 3d 4d 9d 10d Qd Jc 7d");
    const SolverPosition p = position();
    EXPECT_EQ(p.cellOfSuit[kSpades], 2);
    EXPECT_EQ(p.cellOfSuit[kHearts], 0);
    EXPECT_EQ(p.cellOfSuit[kClubs], 1);
    // No diamond is home and f3 is empty, so cell 3 is the free one.
    EXPECT_EQ(p.freeCell(), 3);
    EXPECT_EQ(p.foundation[kClubs], 5);
    EXPECT_EQ(p.columns[3].hidden, 2);
    // The waste from its bottom, then the stock from its top.
    EXPECT_EQ(p.wasteSize, 2);
    EXPECT_EQ(p.wasteTop(), id("2d"));
    // The talon starts with 8d and 2d from the waste, then takes the stock from its top, which the
    // table text writes last: 7d at index 2, Jc at 3, Qd at 4.
    EXPECT_EQ(p.talon[2], id("7d"));
    EXPECT_EQ(p.talon[4], id("Qd"));
}

TEST_F(SolverPositionTest, AColumnWhoseTopIsStillFaceDownIsReadTurned) {
    table("f0: As..Js; f1: Ah..Kh; f2: Ac..Kc; f3: Ad..Kd; c1: #Ks #Qs");
    // Both cards are laid face down, but the top one counts as turned, leaving 1 hidden instead of
    // 2.
    EXPECT_EQ(position().columns[1].hidden, 1);
}

TEST(SolverPositionReadTest, TablesThatAreNotAGameAreRefused) {
    // A finished game, each suit face up on its own foundation. Cards are pushed in id order, so
    // the ids of a suit have to rise from its ace.
    auto full = [] {
        solver::TablePiles piles;
        for (int id = 0; id < kCardCount; ++id) {
            piles.foundations[static_cast<size_t>(suit(id))].push_back({id, true});
        }
        return piles;
    };
    SolverPosition p;
    // The unspoiled table has to be accepted first; otherwise a refusal below could come from the
    // table itself and not from the change its case makes.
    ASSERT_TRUE(SolverPosition::fromPiles(full(), p));
    EXPECT_TRUE(p.won());

    struct Case {
        const char* name;
        void (*spoil)(solver::TablePiles&);
    };
    const Case cases[] = {
        {"a card missing", [](solver::TablePiles& t) { t.foundations[0].pop_back(); }},
        {"a card twice",
         [](solver::TablePiles& t) { t.columns[0].push_back(t.foundations[1].back()); }},
        {"a foundation not from its ace",
         [](solver::TablePiles& t) { t.foundations[0].erase(t.foundations[0].begin()); }},
        {"two suits on one foundation",
         [](solver::TablePiles& t) {
             t.foundations[0].back() = t.foundations[1].back();
             t.foundations[1].pop_back();
             // The king that was overwritten goes to a column, so the pack is still whole and only
             // the mixed foundation is wrong.
             t.columns[0].push_back({cardId(kSpades, kKingRank), true});
         }},
        {"a face-down card on a face-up one",
         [](solver::TablePiles& t) {
             t.foundations[2].pop_back();
             t.foundations[2].pop_back();
             // The two clubs taken off come back here, king at the bottom, so no card is missing
             // or doubled and only the face-down queen breaks the order.
             t.columns[0] = {{cardId(kClubs, 13), true}, {cardId(kClubs, 12), false}};
         }},
        {"a card number outside the pack",
         [](solver::TablePiles& t) { t.foundations[3].back().id = kCardCount; }},
    };
    for (const Case& c : cases) {
        solver::TablePiles piles = full();
        c.spoil(piles);
        SolverPosition out;
        // An arbitrary mark: finding 9 after the refusal shows that a failed read leaves its
        // output alone.
        out.talonSize = 9;
        EXPECT_FALSE(SolverPosition::fromPiles(piles, out)) << c.name;
        EXPECT_EQ(out.talonSize, 9) << c.name << ": the position was changed";
    }
}

// Which waste tops taps bring up: with 7 talon cards and 2 on the waste, draw three reaches the
// current top, then the 5th and the 7th, then after the turn-back the 3rd and the 6th again.
TEST(SolverTalonTest, TheStockReachesTheCardsItsDrawsBringToTheTop) {
    SolverPosition p;
    p.talonSize = 7;
    p.wasteSize = 2;
    struct Case {
        bool drawThree;
        std::vector<std::pair<int, int>> reach;  // talon index, taps
    };
    // Turning the waste back costs a tap of its own. In draw three one tap makes the waste 5 cards
    // (index 4), the second 7 (index 6), the third turns back, the fourth gives 3 (index 2) and
    // the fifth 6 (index 5). Draw one gets to index 6 at tap 5, turns back at tap 6 and shows
    // index 0 at tap 7.
    const Case cases[] = {
        {true, {{1, 0}, {4, 1}, {6, 2}, {2, 4}, {5, 5}}},
        {false, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {0, 7}}},
    };
    for (const Case& c : cases) {
        solver::TalonReach reach[solver::kTalonCards];
        const int n = solver::reachableTalon(p, c.drawThree, reach);
        std::vector<std::pair<int, int>> got;
        for (int k = 0; k < n; ++k) {
            got.emplace_back(reach[k].index, reach[k].taps);
        }
        EXPECT_EQ(got, c.reach) << (c.drawThree ? "draw three" : "draw one");
    }
}

TEST(SolverKeyTest, ColumnsInAnotherOrderAreTheSamePositionAndTheWasteCountsInDrawThreeOnly) {
    SolverPosition p = SolverPosition::fromDeal(dealPictures(3));
    SolverPosition swapped = p;
    std::swap(swapped.columns[1], swapped.columns[5]);
    EXPECT_EQ(solver::positionKey(p, true), solver::positionKey(swapped, true));
    // With 23 talon cards, taps from an empty waste stop at 3, 6, .. 21, 23 and turn back to 0: the
    // same position wherever among those the waste ends; a waste of 1, 4, 20 or 22 cards is
    // another.
    p.talonSize = 23;
    p.wasteSize = 0;
    for (int waste : {3, 9, 21, 23}) {
        SolverPosition drawn = p;
        drawn.wasteSize = static_cast<uint8_t>(waste);
        EXPECT_EQ(solver::positionKey(p, true), solver::positionKey(drawn, true)) << waste;
    }
    // From 4 the taps stop at 7, 10 and so on, and 22 shows index 21 at once: tops that an empty
    // waste does not reach.
    for (int waste : {1, 4, 20, 22}) {
        SolverPosition drawn = p;
        drawn.wasteSize = static_cast<uint8_t>(waste);
        EXPECT_NE(solver::positionKey(p, true), solver::positionKey(drawn, true)) << waste;
        // Draw one brings up each talon card in turn wherever the waste ends, so there its size
        // leaves the key alone.
        EXPECT_EQ(solver::positionKey(p, false), solver::positionKey(drawn, false)) << waste;
    }
    SolverPosition turned = p;
    // The cards stay put and only the face-down count changes, from 6 as dealt to 5, which has to
    // be enough for another key.
    turned.columns[6].hidden = 5;
    EXPECT_NE(solver::positionKey(p, true), solver::positionKey(turned, true));
}

}  // namespace
}  // namespace klondike::testing
