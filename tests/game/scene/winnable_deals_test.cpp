// The search for the next winnable deal: the deal it finds, in each way the background runs.
#include "game/scene/winnable_deals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/scene/position_watch.h"
#include "game/solver/deal_number.h"
#include "game/solver/solver.h"
#include "game/solver/solver_position.h"
#include "tests/game/scene/scene_fixture.h"

namespace klondike::testing {
namespace {

using engine::BackgroundWork;

// The first deal from `from` on that a search of WinnableDeals::kNodesPerDeal positions wins,
// each deal solved whole.
uint64_t firstWonFrom(uint64_t from, bool drawThree) {
    for (uint64_t number = from;; ++number) {
        solver::SolveLimits limits;
        limits.maxNodes = WinnableDeals::kNodesPerDeal;
        solver::Solver solver(drawThree, limits);
        if (solver.solve(solver::SolverPosition::fromDeal(dealPictures(number))).verdict ==
            solver::Verdict::Won) {
            return number;
        }
    }
}

struct Case {
    const char* name;
    uint64_t from;
    bool drawThree;
};

// Deal 14 is lost in draw three, 1 is won; 1000 and 77777 are anywhere.
constexpr Case kCases[] = {
    {"a won deal is its own next", 1, true},
    {"past a lost deal", 14, true},
    {"draw one", 14, false},
    {"further on", 1000, true},
    {"further on, draw one", 77777, false},
};

TEST(WinnableDealsTest, FindsTheFirstDealWonWithinTheBudgetInEveryMode) {
    for (const Case& c : kCases) {
        const uint64_t expected = firstWonFrom(c.from, c.drawThree);
        for (BackgroundWork mode :
             {BackgroundWork::Slices, BackgroundWork::Threads, BackgroundWork::Lockstep}) {
            SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(static_cast<int>(mode)));
            WinnableDeals deals(mode);
            deals.search(c.from, c.drawThree);
            // A few frames first: taking the deal finishes whatever is left.
            for (int k = 0; k < 3; ++k) {
                deals.step();
            }
            EXPECT_EQ(deals.take(c.drawThree), expected);
        }
    }
}

TEST(WinnableDealsTest, ASearchCoversItsDrawModeUntilItsDealIsTaken) {
    WinnableDeals deals(BackgroundWork::Lockstep);
    EXPECT_FALSE(deals.covers(true));
    EXPECT_EQ(deals.take(true), 0u) << "nothing searched";
    deals.search(14, true);
    EXPECT_TRUE(deals.covers(true));
    EXPECT_FALSE(deals.covers(false));
    EXPECT_EQ(deals.take(false), 0u) << "not the draw mode searched";
    EXPECT_NE(deals.take(true), 0u);
    EXPECT_FALSE(deals.covers(true)) << "taken";

    // A new search stops the one in hand; clear drops it.
    deals.search(1, true);
    deals.search(14, false);
    EXPECT_FALSE(deals.covers(true));
    EXPECT_EQ(deals.take(false), firstWonFrom(14, false));
    deals.search(1, true);
    deals.clear();
    EXPECT_FALSE(deals.covers(true));
}

// New Game under the option, in the game: every deal is one the search proved winnable, known to be
// so from the start.
class WinnableDealsSceneTest : public SceneTest {
  public:
    void newGame() {
        pressBarButton(MainScene::kTagPlayMenuButton);
        pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagNewGameButton);
        waitForPlay();
    }
};

TEST_F(WinnableDealsSceneTest, WithTheOptionOffTheSeededDealIsDealtAsBefore) {
    startInPlay({.seed = 14});
    EXPECT_EQ(dealer().getDealNumber(), 14u);
    EXPECT_FALSE(scene().isDealProvenWinnable());
}

TEST_F(WinnableDealsSceneTest, WithTheOptionOnEveryNewGameIsADealProvenWinnable) {
    struct Mode {
        const char* name;
        int settingFlag;
        bool drawThree;
    };
    for (const Mode& m :
         {Mode{"draw three", kDrawThreeFlags, true}, Mode{"draw one", kDrawOneFlags, false}}) {
        SCOPED_TRACE(m.name);
        // Deal 14 is lost in draw three: the search goes on from the seeded source's deal.
        startInPlay({.seed = 14, .settingFlag = m.settingFlag, .winnableDeals = true});
        const uint64_t first = dealer().getDealNumber();
        EXPECT_EQ(first, firstWonFrom(14, m.drawThree));
        EXPECT_TRUE(scene().isDealProvenWinnable()) << "known before any search";
        const auto pictures = dealPictures(first);
        EXPECT_TRUE(std::equal(pictures.begin(), pictures.end(), dealer().getSavedDeal()));

        uint64_t last = first;
        for (int game = 0; game < 3; ++game) {
            newGame();
            const uint64_t next = dealer().getDealNumber();
            EXPECT_NE(next, last);
            EXPECT_EQ(next, firstWonFrom(next, m.drawThree)) << "deal " << next << " is won";
            EXPECT_TRUE(scene().isDealProvenWinnable()) << "deal " << next;
            last = next;
        }
        // Retry deals the same proven deal again.
        pressBarButton(MainScene::kTagPlayMenuButton);
        pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagRetryButton);
        waitForPlay();
        EXPECT_EQ(dealer().getDealNumber(), last);
        EXPECT_TRUE(scene().isDealProvenWinnable());
        TearDown();
    }
}

}  // namespace
}  // namespace klondike::testing
