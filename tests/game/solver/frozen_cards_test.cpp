// Positions lost for buried cards that nothing can free: the proofs, the near misses that a rule
// too eager would call lost, and random play that never frees what a proof calls buried.
#include <random>
#include <string>
#include <vector>

#include "game/solver/frozen_cards.h"
#include "game/solver/solver_rules.h"
#include "tests/game/solver/solver_fixture.h"

namespace klondike::testing {
namespace {

struct FrozenCase {
    const char* name;
    const char* table;
    // The cards the proof finds buried, "" for none.
    std::vector<const char*> buried;
};

// Clubs, hearts and diamonds home up to the cards the columns hold; the rest in the stock.
const FrozenCase kCases[] = {
    // The 6 of spades can go home only after the 3 and onto a red 7 only: all three lie under it.
    {"both red sevens and a lower spade under the six",
     "f0: Ac..Kc; f1: Ah..6h; f2: Ad..6d; f3: As..2s; c0: #7h #3s #7d 6s; s: *",
     {"7h", "3s", "7d"}},
    {"one red seven elsewhere frees it",
     "f0: Ac..Kc; f1: Ah..6h; f2: Ad..6d; f3: As..2s; c0: #7h #3s 6s; c1: 7d; s: *",
     {}},
    {"the lower spades elsewhere free it",
     "f0: Ac..10c; f1: Ah..6h; f2: Ad..6d; f3: As..2s; c0: #7h #Jc #7d 6s; s: *",
     {}},
    // Face down itself, the six still holds what is under it, whatever lies on top of it.
    {"the locked card face down",
     "f0: Ac..8c; f1: Ah..6h; f2: Ad..6d; f3: As..2s; c0: #7h #3s #7d #6s 9c; c1: Kc; s: *",
     {"7h", "3s", "7d"}},
    // The 7 of hearts could come back from its foundation to take the 6, but only onto a black 8:
    // both are under the 6 too.
    {"a card home that cannot come back",
     "f0: Ac..7c; f1: Ah..7h; f2: Ad..6d; f3: As..2s; c0: #8s #8c #3s #7d 6s; c1: Kc; s: *",
     {"8s", "8c", "3s", "7d"}},
    {"a card home that can come back",
     "f0: Ac..7c; f1: Ah..7h; f2: Ad..6d; f3: As..2s; c0: #8s #3s #7d 6s; c1: Kc; c2: Kd; s: *",
     {}},
    // A king home never comes back: the queen has only the other red king, under it.
    {"a king home",
     "f0: Ac..Kc; f1: Ah..Kh; f2: Ad..Qd; f3: As..2s; c0: #Kd #3s Qs; s: *",
     {"Kd", "3s"}},
    {"a king in the stock",
     "f0: Ac..Kc; f1: Ah..Qh; f2: Ad..Qd; f3: As..2s; c0: #Kd #3s Qs; s: *",
     {}},
    // A king needs no card to lie on: an empty column takes it.
    {"a king on a lower card of its suit",
     "f0: Ac..Kc; f1: Ah..Kh; f2: Ad..Kd; f3: As; c0: #2s Ks; s: *",
     {}},
    // Each of the 6 of spades and the 4 of hearts could leave on the other's buried cards: the 6
    // onto the 7 of diamonds under the 4, the 4 onto a black 5 under the 6. Neither can go first.
    {"two columns that lock each other",
     "f0: Ac..4c; f1: Ah; f2: Ad..6d; f3: As..2s; c0: #7h #3s #5s #5c 6s; c1: #7d #2h 4h; "
     "c2: Kc Qh Jc 10h 9c 8h; c3: Ks Qd Js 10d 9s 8d; s: *",
     {"7h", "3s", "5s", "5c", "7d", "2h"}},
    {"the lock broken by a five in the stock",
     "f0: Ac..4c; f1: Ah; f2: Ad..6d; f3: As..2s; c0: #7h #3s #5s 6s; c1: #7d #2h 4h; "
     "c2: Kc Qh Jc 10h 9c 8h; c3: Ks Qd Js 10d 9s 8d; s: *",
     {}},
};

class FrozenCardsTest : public SolverTest, public ::testing::WithParamInterface<FrozenCase> {};

TEST_P(FrozenCardsTest, FindsTheBuriedCards) {
    const FrozenCase& c = GetParam();
    table(c.table);
    uint64_t expected = 0;
    for (const char* card : c.buried) {
        expected |= uint64_t{1} << id(card);
    }
    const solver::SolverPosition p = position();
    EXPECT_EQ(solver::frozenCards(p), expected) << text();
    // Draw one, so that the stock's order is no lock of its own.
    solver::Solver search(false, {});
    const auto result = search.solve(p);
    if (expected != 0) {
        EXPECT_EQ(result.verdict, solver::Verdict::Lost);
        EXPECT_EQ(result.nodes, 1u) << "lost without a search";
    } else {
        ASSERT_EQ(result.verdict, solver::Verdict::Won) << text();
        EXPECT_EQ(replay(result.moves, false), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, FrozenCardsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return n;
                         });

// Random play from each numbered deal that the proof calls lost (every move the search would try)
// never uncovers or moves a card it calls buried.
TEST(FrozenCardsPlayTest, RandomPlayNeverFreesABuriedCard) {
    std::mt19937 random(12345);
    int proofs = 0;
    for (uint64_t number = 1; number <= 1500; ++number) {
        const auto deal = solver::SolverPosition::fromDeal(dealPictures(number));
        const uint64_t buried = solver::frozenCards(deal);
        if (buried == 0) {
            continue;
        }
        ++proofs;
        for (int walk = 0; walk < 10; ++walk) {
            solver::SolverPosition p = deal;
            std::vector<solver::SolverMove> moves;
            for (int step = 0; step < 200; ++step) {
                moves.clear();
                solver::playSafeMoves(p, walk % 2 == 0, moves);
                moves.clear();
                solver::generateMoves(p, walk % 2 == 0, moves);
                if (moves.empty()) {
                    break;
                }
                solver::applyMove(p, moves[random() % moves.size()]);
                for (int c = 0; c < solver::kColumns; ++c) {
                    const solver::SolverColumn& column = p.columns[c];
                    for (int i = 0; i < column.size; ++i) {
                        const int card = column.cards[i];
                        ASSERT_FALSE(((buried >> card) & 1u) != 0 && i >= column.hidden)
                            << "deal " << number << ": " << solver::cardText(card) << " uncovered\n"
                            << p.text();
                    }
                }
            }
            EXPECT_EQ(solver::frozenCards(p), buried) << "deal " << number;
        }
    }
    EXPECT_GT(proofs, 20);
}

}  // namespace
}  // namespace klondike::testing
