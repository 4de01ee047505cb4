// The game in progress carried on by the next run, over many seeded games in each layout: the
// player quits (the game is written as it stands) or the process is killed (the last completed
// move is what was written, even in the middle of the next one), and the resumed game is the one
// that was saved, card by card: pile, face, fan slot, z-order and the place it is drawn at.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/app/design.h"
#include "game/cards/card.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "robot_game.h"

namespace klondike::robot {
namespace {

constexpr float kPlayLimit = 6.f;
constexpr float kRestLimit = 10.f;
constexpr int kRounds = 3;
constexpr int kStepsPerRound = 30;
constexpr int kReverseBit = 4;
constexpr int kDrawOneBit = 16;

// Everything of the game that a resume must bring back, one line per card and one of counts.
std::vector<std::string> snapshot(RobotGame& game) {
    std::vector<std::string> lines;
    MainScene& scene = game.scene();
    lines.push_back("counts: score " + std::to_string(scene.getScore()) + ", moves " +
                    std::to_string(scene.getPlayMoveCount()) + ", history " +
                    std::to_string(scene.getMoveHistory().size()) + ", recycles " +
                    std::to_string(scene.getRecycleCount()));
    KlondikeDealer& dealer = game.dealer();
    auto add = [&lines](const KlondikeDealer::CardList& cards, const std::string& pile) {
        for (size_t k = 0; k < cards.size(); ++k) {
            const Card& card = *cards[k];
            char text[160];
            std::snprintf(text, sizeof text, "%s #%zu: %s %s slot %d z %d at (%.2f, %.2f)",
                          pile.c_str(), k, model::cardName(card.getCardID()).c_str(),
                          card.getFaceSide() ? "up" : "down", card.getPlayPos(),
                          card.getLocalZOrder(), card.getPosition().x, card.getPosition().y);
            lines.emplace_back(text);
        }
    };
    for (int c = 0; c < kColumnCount; ++c) {
        add(dealer.getRowCards(c), "column " + std::to_string(c));
    }
    for (int f = 0; f < kFoundationCount; ++f) {
        add(dealer.getCellCards(f), "foundation " + std::to_string(f));
    }
    add(dealer.getCellCards(kWasteCell), "waste");
    add(dealer.getDeckCards(), "stock");
    return lines;
}

// The first line where the two differ, or "".
std::string firstDifference(const std::vector<std::string>& saved,
                            const std::vector<std::string>& resumed) {
    for (size_t k = 0; k < std::max(saved.size(), resumed.size()); ++k) {
        const std::string a = k < saved.size() ? saved[k] : "(nothing)";
        const std::string b = k < resumed.size() ? resumed[k] : "(nothing)";
        if (a != b) {
            return "saved " + a + "; resumed " + b;
        }
    }
    return "";
}

bool inPlay(RobotGame& game) {
    return game.scene().getSceneState() == scene_state::kInPlay;
}

bool waitForPlay(RobotGame& game) {
    for (int i = 0; i < static_cast<int>(kPlayLimit / RobotGame::kFrame) && !inPlay(game); ++i) {
        game.frames(1);
    }
    return inPlay(game) && game.waitIdle(kRestLimit);
}

// One move of the player by touch; false when it cannot be made here (the robot stops).
bool perform(RobotGame& game, const PlayerMove& move) {
    std::optional<engine::Vec2> at;
    switch (move.kind) {
        case PlayerMove::CardMove:
            at = game.pickPoint(move.from, move.depth);
            if (at && move.byDrag()) {
                const std::optional<engine::Vec2> drop = game.dropPoint(move.to);
                if (!drop) {
                    return false;
                }
                game.drag(*at, *drop);
                return true;
            }
            break;
        case PlayerMove::Stock:
            at = game.stockPoint();
            break;
        case PlayerMove::Undo:
            at = game.menuItemPoint(MainScene::kTagActionMenu, MainScene::kTagUndoButton);
            break;
        case PlayerMove::Hint:
            at = game.menuItemPoint(MainScene::kTagActionMenu, MainScene::kTagHintButton);
            break;
        case PlayerMove::AutoPlace:
            return false;
    }
    if (!at) {
        return false;
    }
    game.tap(*at);
    return true;
}

struct Mode {
    const char* name;
    int settingFlag;
    float designHeight;
    int deals;
};

void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

class ResumeRoundTrip : public ::testing::TestWithParam<Mode> {};

TEST_P(ResumeRoundTrip, TheResumedGameIsTheOneSavedAfterAQuitOrAKill) {
    const Mode& mode = GetParam();
    const bool drawThree = (mode.settingFlag & kDrawOneBit) == 0;
    int resumes = 0;
    for (uint64_t seed = 1; seed <= static_cast<uint64_t>(mode.deals); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RobotGame game({seed, mode.settingFlag, mode.designHeight});
        ASSERT_TRUE(waitForPlay(game));
        Player player(static_cast<uint32_t>(seed), drawThree, true);
        for (int round = 0; round < kRounds && inPlay(game); ++round) {
            bool stuck = false;
            for (int step = 0; step < kStepsPerRound && inPlay(game) && !stuck; ++step) {
                const std::optional<PlayerMove> move =
                    player.choose(game.table(), !game.scene().getMoveHistory().empty());
                stuck = !move || !perform(game, *move);
                ASSERT_TRUE(game.waitIdle(kRestLimit));
            }
            if (!inPlay(game)) {
                break;  // won: nothing is kept
            }
            // The save of the last move comes on the frame after the cards come to rest.
            game.frames(2);
            const std::vector<std::string> saved = snapshot(game);
            const bool quit = round % 2 == 0;
            std::string how = quit ? "a quit" : "a kill";
            if (!quit) {
                // Killed on the frame after a touch: what the file holds is the move before.
                const std::optional<PlayerMove> move =
                    player.choose(game.table(), !game.scene().getMoveHistory().empty());
                if (move && perform(game, *move)) {
                    how += " during a move";
                }
            }
            game.relaunch(quit);
            ASSERT_TRUE(waitForPlay(game)) << "after " << how;
            ASSERT_TRUE(game.scene().getIsResumed()) << "after " << how;
            ++resumes;
            EXPECT_EQ(firstDifference(saved, snapshot(game)), "")
                << "round " << round << ", after " << how << ":\n"
                << game.table().describe();
            const std::vector<std::string> breaches = game.restingBreaches();
            EXPECT_TRUE(breaches.empty()) << breaches.front();
            if (HasFailure()) {
                return;
            }
        }
    }
    std::printf("%s: %d resumes\n", mode.name, resumes);
    EXPECT_GT(resumes, mode.deals);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ResumeRoundTrip,
    ::testing::Values(
        Mode{"DrawThree", kDrawThreeFlags, design::kTallHeight, 12},
        Mode{"Reverse", kDrawThreeFlags & ~kReverseBit, design::kTallHeight, 16},
        Mode{"ReverseShort", kDrawThreeFlags & ~kReverseBit, design::kShortHeight, 16},
        Mode{"ReverseDrawOneShort", kDrawOneFlags & ~kReverseBit, design::kShortHeight, 12}),
    [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klondike::robot
