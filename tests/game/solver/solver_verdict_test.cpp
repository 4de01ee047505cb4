// Verdicts on tables and numbered deals whose answer is known, every win replayed on the dealer.
#include <string>
#include <vector>

#include "tests/game/solver/solver_fixture.h"

namespace klondike::testing {
namespace {

using solver::Verdict;

const char* name(Verdict verdict) {
    return verdict == Verdict::Won ? "won" : verdict == Verdict::Lost ? "lost" : "undecided";
}

struct TableCase {
    const char* name;
    const char* table;
    bool drawThree;
    Verdict verdict;
};

// Hearts, clubs and diamonds home.
#define REDS_AND_CLUBS_HOME "f0: Ah..Kh; f1: Ac..Kc; f2: Ad..Kd; "

const TableCase kTables[] = {
    {"everything face up plays out",
     "f0: As..10s; f1: Ah..10h; f2: Ac..10c; f3: Ad..10d; c0: Ks Qh Jc; c1: Kh Qc Jd; c2: Kc Qd "
     "Js; "
     "c3: Kd Qs Jh",
     true, Verdict::Won},
    // The 2 of spades lies under the 3, and only a red 4 could take the 3: both are buried under
    // the other cards of their suits on the foundations.
    {"a card no move can ever free", REDS_AND_CLUBS_HOME "f3: As; c0: #2s 3s; s: *", true,
     Verdict::Lost},
    // The same lock opened by the 4 of hearts coming back from its foundation onto the 5 of
    // spades, to take the 3.
    {"a foundation card comes back to free one",
     "f0: Ah..4h; f1: Ac..Kc; f2: Ad..Kd; f3: As; c0: #2s 3s; c1: 5s; s: *", true, Verdict::Won},
    // Turned three at a time, the ace and the 2 of spades are never on top of the waste, and the
    // cards that are (the 3 and the king) fit nowhere: every column is taken.
    {"draw three never reaches the ace",
     REDS_AND_CLUBS_HOME "c0: 5s; c1: 6s; c2: 7s; c3: 8s; c4: 9s; c5: 10s; c6: Js; "
                         "s: Ks Qs 4s 3s 2s As",
     true, Verdict::Lost},
    {"draw one reaches it",
     REDS_AND_CLUBS_HOME "c0: 5s; c1: 6s; c2: 7s; c3: 8s; c4: 9s; c5: 10s; c6: Js; "
                         "s: Ks Qs 4s 3s 2s As",
     false, Verdict::Won},
    // A king needs an empty column: here the one the 4 of spades leaves on its way home.
    {"a king from the waste to the column a card leaves",
     REDS_AND_CLUBS_HOME "f3: As..3s; c0: #Qs 4s; c1: 5s; c2: 6s; c3: 7s; c4: 8s; c5: 9s; "
                         "c6: 10s; s: Js Ks",
     true, Verdict::Won},
};

class SolverVerdictTest : public SolverTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(SolverVerdictTest, DecidesAndWinsReplayOnTheDealer) {
    const TableCase& c = GetParam();
    table(c.table);
    solver::Solver search(c.drawThree, {});
    const auto result = search.solve(position());
    ASSERT_EQ(name(result.verdict), std::string(name(c.verdict))) << text();
    if (result.verdict == Verdict::Won) {
        EXPECT_EQ(replay(result.moves, c.drawThree), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, SolverVerdictTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return n;
                         });

TEST_F(SolverVerdictTest, TheFoundationCardThatFreesTheLockIsInTheWin) {
    table("f0: Ah..4h; f1: Ac..Kc; f2: Ad..Kd; f3: As; c0: #2s 3s; c1: 5s; s: *");
    solver::Solver search(true, {});
    const auto result = search.solve(position());
    ASSERT_EQ(result.verdict, Verdict::Won);
    bool fromFoundation = false;
    for (const auto& move : result.moves) {
        fromFoundation =
            fromFoundation || move.kind == solver::SolverMove::Kind::FoundationToColumn;
    }
    EXPECT_TRUE(fromFoundation);
}

struct DealCase {
    uint64_t number;
    bool drawThree;
    Verdict verdict;
};

// Numbered deals the search decides in a few thousand positions; the won ones are replayed, the
// lost ones pin the search's answer.
const DealCase kDeals[] = {
    {1, true, Verdict::Won},  {2, true, Verdict::Won},   {3, true, Verdict::Won},
    {4, true, Verdict::Won},  {14, true, Verdict::Lost}, {1, false, Verdict::Won},
    {2, false, Verdict::Won}, {4, false, Verdict::Won},
};

class SolverDealTest : public SolverTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(SolverDealTest, DecidesTheDealAndItsWinReplays) {
    const DealCase& c = GetParam();
    dealNumber(c.number);
    solver::SolveLimits limits;
    limits.maxNodes = 200000;
    solver::Solver search(c.drawThree, limits);
    const auto result = search.solve(position());
    ASSERT_EQ(name(result.verdict), std::string(name(c.verdict)))
        << "deal " << c.number << " after " << result.nodes << " positions";
    if (result.verdict == Verdict::Won) {
        EXPECT_EQ(replay(result.moves, c.drawThree), "") << "deal " << c.number;
    }
}

INSTANTIATE_TEST_SUITE_P(Deals, SolverDealTest, ::testing::ValuesIn(kDeals), [](const auto& info) {
    return "deal" + std::to_string(info.param.number) + (info.param.drawThree ? "Draw3" : "Draw1");
});

// The first searches of many deals: each won one replays to a win on the dealer in both modes.
TEST_F(SolverDealTest, EveryWinAmongTheFirstDealsReplays) {
    int won = 0;
    for (bool drawThree : {true, false}) {
        for (uint64_t number = 20; number < 60; ++number) {
            dealNumber(number);
            solver::SolveLimits limits;
            limits.maxNodes = 20000;
            solver::Solver search(drawThree, limits);
            const auto result = search.solve(position());
            if (result.verdict == Verdict::Won) {
                ++won;
                ASSERT_EQ(replay(result.moves, drawThree), "")
                    << "deal " << number << (drawThree ? " draw three" : " draw one");
            }
        }
    }
    EXPECT_GT(won, 40);
}

}  // namespace
}  // namespace klondike::testing
