// The solver on the game in play: the deal's number in the play menu, the lost-position notice.
#include <algorithm>
#include <string>

#include "engine/label.h"
#include "game/scene/position_watch.h"
#include "game/solver/deal_number.h"
#include "tests/game/scene/scene_fixture.h"

namespace klondike::testing {
namespace {

// Deals of the seeded source that the solver decides quickly in draw three: 14 is lost from the
// start, 1 can be won.
constexpr uint64_t kLostDeal = 14;
constexpr uint64_t kWonDeal = 1;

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
    // Frames until the table is at rest and the search of its position has ended (at most 20 s).
    void waitForVerdict() {
        settle();
        frames(2);
        for (int k = 0; k < 1200 && scene().getPositionWatch().isSearching(); ++k) {
            frames(1);
        }
        frames(2);
    }
};

TEST_F(WatchTest, ADealProvenLostSaysSoOnTheTableAndAMoveOrAnUndoLeavesItSaid) {
    startInPlay({.seed = kLostDeal});
    EXPECT_EQ(dealer().getDealNumber(), kLostDeal);
    waitForVerdict();
    EXPECT_TRUE(scene().getPositionWatch().isLost());
    EXPECT_FALSE(scene().getPositionWatch().isDealWinnable());
    EXPECT_EQ(notice(), "This game can no longer be won. / Undo, or start a new game.");

    // Every position after a lost one is lost too: the new position is searched again, and the
    // notice waits for the proof.
    touchStock();
    settle();
    waitForVerdict();
    EXPECT_TRUE(scene().getPositionWatch().isLost());
    EXPECT_NE(notice(), "");
    pressBarButton(MainScene::kTagUndoButton);
    settle();
    waitForVerdict();
    EXPECT_NE(notice(), "");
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
    EXPECT_EQ(notice(),
              "このゲームはもう勝てません。 / 手を戻すか、新しいゲームを始めてください。");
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
