// The solver on the game in play: the deal's number in the play menu, the lost-position notice.
#include <algorithm>
#include <string>

#include "engine/label.h"
#include "game/dealer/solver_table.h"
#include "game/scene/position_watch.h"
#include "game/solver/deal_number.h"
#include "tests/game/scene/scene_fixture.h"

namespace klondike::testing {
namespace {

// Deals of the seeded source that the solver decides quickly in draw three: 14 is lost from the
// start, 1 can be won.
constexpr uint64_t kLostDeal = 14;
constexpr uint64_t kWonDeal = 1;
// Deal 2 can be won, and these moves lose it: four taps on the stock and J♥ to column 1, Q♠ to
// column 0, eight taps and 4♠ to column 3, A♦ home from column 4, three taps and 5♣ to column 2.
// The first of the last three taps loses it: A♥, which the win needs from the waste, lies where
// a draw of three after a turn-back never shows it again.
constexpr uint64_t kLosableDeal = 2;

// The piles one per line, each card as its ID with "+" face up, for comparing tables.
std::string pilesText(const solver::TablePiles& piles) {
    std::string text;
    auto add = [&text](const solver::Pile& pile) {
        for (const auto& card : pile) {
            text += std::to_string(card.id) + (card.up ? "+ " : " ");
        }
        text += "\n";
    };
    for (const auto& pile : piles.columns) {
        add(pile);
    }
    for (const auto& pile : piles.foundations) {
        add(pile);
    }
    add(piles.waste);
    add(piles.stock);
    return text;
}

class WatchTest : public SceneTest {
  protected:
    // The notice's two lines, or "" when it is not shown.
    std::string notice() {
        engine::Node* notice = scene().getChildByTag(MainScene::kTagLostNotice);
        if (notice == nullptr) {
            return "";
        }
        std::string text;
        for (const auto& child : notice->getChildren()) {
            if (!child->labelText().empty()) {
                text += (text.empty() ? "" : " / ") + child->labelText();
            }
        }
        return text;
    }
    std::string dealLabel() {
        auto* label =
            dynamic_cast<engine::Label*>(scene().getChildByTag(MainScene::kTagDealNumber));
        return label != nullptr ? label->getString() : "";
    }
    // Frames until the table is at rest and the search of its position (and of the positions
    // before it, when it is lost) has ended: at most 100 s of the virtual clock.
    void waitForVerdict() {
        settle();
        frames(2);
        for (int k = 0; k < 6000 && scene().getPositionWatch().isSearching(); ++k) {
            frames(1);
        }
        frames(2);
    }
    void stockTaps(int count) {
        for (int k = 0; k < count; ++k) {
            touchStock();
            settle();
        }
    }
    // Plays deal 2's losing moves, the table after each move kept in `tables` when given.
    void loseDealTwo(std::vector<std::string>* tables = nullptr) {
        auto keep = [&] {
            settle();
            if (tables != nullptr) {
                tables->push_back(pilesText(solverTable(dealer())));
            }
        };
        auto taps = [&](int count) {
            for (int k = 0; k < count; ++k) {
                touchStock();
                keep();
            }
        };
        keep();
        taps(4);
        dragWaste(columnDropPoint(1));
        keep();
        dragWaste(columnDropPoint(0));
        keep();
        taps(8);
        dragWaste(columnDropPoint(3));
        keep();
        dragColumn(4, 0, foundationPoint(0));
        keep();
        taps(3);
        dragWaste(columnDropPoint(2));
        keep();
    }
};

TEST_F(WatchTest, ADealLostFromTheStartSaysSoAndAMoveOrAnUndoLeavesItSaid) {
    startInPlay({.seed = kLostDeal});
    EXPECT_EQ(dealer().getDealNumber(), kLostDeal);
    waitForVerdict();
    EXPECT_TRUE(scene().getPositionWatch().isLost());
    EXPECT_FALSE(scene().getPositionWatch().isDealWinnable());
    EXPECT_EQ(scene().getPositionWatch().undoMoves(), WatchOutcome::kNoneLeft);
    EXPECT_EQ(notice(), "This deal cannot be won. / Start a new game.");

    // Every position after a lost one is lost too, and so is every one back to the deal: the new
    // position is searched again, and the notice waits for the proof.
    touchStock();
    settle();
    waitForVerdict();
    EXPECT_TRUE(scene().getPositionWatch().isLost());
    EXPECT_EQ(notice(), "This deal cannot be won. / Start a new game.");
    pressBarButton(MainScene::kTagUndoButton);
    settle();
    waitForVerdict();
    EXPECT_EQ(notice(), "This deal cannot be won. / Start a new game.");
}

TEST_F(WatchTest, ALostGameSaysHowManyMovesBackItCanStillBeWon) {
    startInPlay({.seed = kLosableDeal});
    waitForVerdict();
    ASSERT_FALSE(scene().getPositionWatch().isLost());
    ASSERT_TRUE(scene().getPositionWatch().isDealWinnable());
    loseDealTwo();
    waitForVerdict();
    ASSERT_TRUE(scene().getPositionWatch().isLost());
    EXPECT_EQ(scene().getPositionWatch().undoMoves(), 3);
    EXPECT_EQ(notice(), "This game can no longer be won. / Undo 3 moves, or start a new game.");

    // Two more moves on the stock: five moves back now.
    stockTaps(2);
    waitForVerdict();
    EXPECT_EQ(notice(), "This game can no longer be won. / Undo 5 moves, or start a new game.");

    // The count holds against the game's own undo: four undos leave the game lost, one move back,
    // and the fifth reaches a position that can be won.
    for (int k = 0; k < 4; ++k) {
        pressBarButton(MainScene::kTagUndoButton);
        settle();
    }
    waitForVerdict();
    EXPECT_TRUE(scene().getPositionWatch().isLost());
    EXPECT_EQ(notice(), "This game can no longer be won. / Undo 1 move, or start a new game.");
    pressBarButton(MainScene::kTagUndoButton);
    waitForVerdict();
    EXPECT_FALSE(scene().getPositionWatch().isLost());
    EXPECT_EQ(notice(), "");
}

TEST_F(WatchTest, TheMovesUndoneOnThePilesGiveTheTablesTheGameWentThrough) {
    startInPlay({.seed = kLosableDeal});
    std::vector<std::string> tables;
    loseDealTwo(&tables);
    const std::vector<MOVE_DATA>& history = scene().getMoveHistory();
    ASSERT_EQ(history.size() + 1, tables.size());
    solver::TablePiles piles = solverTable(dealer());
    for (size_t k = history.size(); k-- > 0;) {
        undoOnTable(piles, history[k]);
        EXPECT_EQ(pilesText(piles), tables[k]) << "before move " << k + 1;
    }
}

TEST_F(WatchTest, AWinnableDealNeverShowsTheNoticeAndIsProvenWinnable) {
    startInPlay({.seed = kWonDeal});
    waitForVerdict();
    EXPECT_FALSE(scene().getPositionWatch().isLost());
    EXPECT_TRUE(scene().getPositionWatch().isDealWinnable());
    EXPECT_EQ(notice(), "");
}

TEST_F(WatchTest, TheNoticeInJapanese) {
    startInPlay({.seed = kLostDeal, .japanese = true});
    waitForVerdict();
    EXPECT_EQ(notice(), "このゲームは最初から勝てません。 / 新しいゲームを始めてください。");
}

TEST_F(WatchTest, TheMovesBackInJapanese) {
    startInPlay({.seed = kLosableDeal, .japanese = true});
    loseDealTwo();
    waitForVerdict();
    EXPECT_EQ(notice(), "このゲームはもう勝てません。 / 3手戻すか、新しいゲームを始めてください。");
}

TEST_F(WatchTest, ANewGameForgetsTheLostDealUntilItsOwnVerdict) {
    startInPlay({.seed = kLostDeal});
    waitForVerdict();
    ASSERT_NE(notice(), "");
    pressBarButton(MainScene::kTagPlayMenuButton);
    EXPECT_NE(notice(), "") << "the menu keeps it";
    pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagNewGameButton);
    frames(1);
    EXPECT_EQ(notice(), "");
    EXPECT_FALSE(scene().getPositionWatch().isLost());
}

TEST_F(WatchTest, ThePlayMenuShowsTheDealNumberAndRetryKeepsIt) {
    startInPlay({.seed = 4242});
    pressBarButton(MainScene::kTagPlayMenuButton);
    EXPECT_EQ(dealLabel(), "Deal 4242");
    pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagRetryButton);
    EXPECT_EQ(dealLabel(), "") << "closed with the menu";
    waitForPlay();
    EXPECT_EQ(dealer().getDealNumber(), 4242u);

    pressBarButton(MainScene::kTagPlayMenuButton);
    pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagNewGameButton);
    waitForPlay();
    const uint64_t next = dealer().getDealNumber();
    EXPECT_NE(next, 4242u);
    // The number names the cards dealt.
    const auto pictures = dealPictures(next);
    EXPECT_TRUE(std::equal(pictures.begin(), pictures.end(), dealer().getSavedDeal()));
}

TEST_F(WatchTest, TheDealNumberInJapanese) {
    startInPlay({.seed = 77, .japanese = true});
    pressBarButton(MainScene::kTagPlayMenuButton);
    EXPECT_EQ(dealLabel(), "ゲーム番号 77");
}

}  // namespace
}  // namespace klondike::testing
