// A fast finger: touches that come while the cards of the last move still fly. Whatever the game
// makes of them, once the cards are at rest every card is drawn where the table has it, showing
// the side the table says, upright, at its resting scale and colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/app/design.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "robot_game.h"

namespace klondike::robot {
namespace {

constexpr float kPlayLimit = 6.f;  // seconds until the deal is in play
constexpr float kRestLimit = 10.f;
constexpr int kStepsPerDeal = 40;
constexpr int kMostDraws = 30;
constexpr uint64_t kWasteSeeds = 12;
// Setting flags: bit 2 clear is the reverse layout, bit 3 clear the left-handed one, bit 4 set
// draws one.
constexpr int kReverse = kDrawThreeFlags & ~4;
constexpr int kLeftHanded = kDrawThreeFlags & ~8;

// What comes on the frame right after a tapped move.
enum class Follow {
    Undo,   // the undo button
    Retap,  // the moved card again, where it is going
};

struct Case {
    const char* name;
    Follow follow;
    int settingFlag;
    float designHeight;
    std::vector<uint64_t> seeds;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

class QuickTouches : public ::testing::TestWithParam<Case> {};

TEST_P(QuickTouches, TheCardsComeToRestWhereTheTableHasThem) {
    const Case& c = GetParam();
    int followed = 0;
    for (const uint64_t seed : c.seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RobotGame game({seed, c.settingFlag, c.designHeight});
        for (int i = 0; i < static_cast<int>(kPlayLimit / RobotGame::kFrame) &&
                        game.scene().getSceneState() != scene_state::kInPlay;
             ++i) {
            game.frames(1);
        }
        ASSERT_TRUE(game.waitIdle(kRestLimit));
        const bool drawThree = (c.settingFlag & 16) == 0;
        Player player(static_cast<uint32_t>(seed), drawThree, false);
        for (int step = 0; step < kStepsPerDeal; ++step) {
            const Table before = game.table();
            const std::optional<PlayerMove> chosen = player.choose(before, false);
            if (!chosen) {
                break;
            }
            if (chosen->kind == PlayerMove::Stock) {
                game.tap(*game.stockPoint());
                ASSERT_TRUE(game.waitIdle(kRestLimit));
                continue;
            }
            const std::optional<engine::Vec2> from = game.pickPoint(chosen->from, chosen->depth);
            if (chosen->kind != PlayerMove::CardMove || !from) {
                break;
            }
            if (chosen->byDrag()) {
                // Dragged at its own pace: only taps are followed.
                game.drag(*from, *game.dropPoint(chosen->to));
                ASSERT_TRUE(game.waitIdle(kRestLimit));
                continue;
            }
            const std::string what = chosen->describe(before);
            game.tap(*from);
            if (c.follow == Follow::Undo) {
                game.tap(*game.menuItemPoint(MainScene::kTagActionMenu, MainScene::kTagUndoButton));
            } else {
                const std::optional<engine::Vec2> going = game.pickPoint(chosen->to, 0);
                ASSERT_TRUE(going.has_value()) << what;
                game.tap(*going);
            }
            ++followed;
            ASSERT_TRUE(game.waitIdle(kRestLimit)) << what;
            const std::vector<std::string> breaches = game.restingBreaches();
            ASSERT_TRUE(breaches.empty())
                << what << ", then a touch on the next frame:" << joined(breaches) << "\n"
                << game.table().describe();
            if (c.follow == Follow::Undo) {
                ASSERT_EQ(model::differences(before, game.table()), "") << what << ", undone";
                // Played again at its own pace, so that the deal goes on.
                game.tap(*game.pickPoint(chosen->from, chosen->depth));
                ASSERT_TRUE(game.waitIdle(kRestLimit));
            }
        }
    }
    std::printf("%s: %d tapped moves followed\n", c.name, followed);
    EXPECT_GT(followed, 0) << "no tapped move was followed";
}

// Draws until the waste card has a place, then taps it there and, on the next frame, taps it again
// where it is going: the game sends it on from there (a column nearer than the waste, whose move
// is the quicker) or shakes it.
TEST(QuickTouch, AWasteCardTappedAgainInFlightIsDrawnWhereTheGameSentIt) {
    int tried = 0;
    for (uint64_t seed = 1; seed <= kWasteSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RobotGame game({seed, kDrawThreeFlags});
        for (int i = 0; i < static_cast<int>(kPlayLimit / RobotGame::kFrame) &&
                        game.scene().getSceneState() != scene_state::kInPlay;
             ++i) {
            game.frames(1);
        }
        ASSERT_TRUE(game.waitIdle(kRestLimit));
        auto placeOfWaste = [&game]() -> std::optional<PileRef> {
            const Table table = game.table();
            return table.waste.empty() ? std::nullopt : table.tapDestination(model::kWaste, 0);
        };
        for (int draw = 0; draw < kMostDraws && !placeOfWaste(); ++draw) {
            game.tap(*game.stockPoint());
            ASSERT_TRUE(game.waitIdle(kRestLimit));
        }
        const std::optional<PileRef> place = placeOfWaste();
        if (!place) {
            continue;  // no waste card of this deal has a place before the stock runs out
        }
        ++tried;
        const Table before = game.table();
        game.tap(*game.pickPoint(model::kWaste, 0));
        game.tap(*game.pickPoint(*place, 0));
        ASSERT_TRUE(game.waitIdle(kRestLimit));
        const std::vector<std::string> breaches = game.restingBreaches();
        EXPECT_TRUE(breaches.empty()) << joined(breaches) << "\n" << game.table().describe();
        EXPECT_NE(model::differences(before, game.table()), "") << "the card was moved";
    }
    EXPECT_GT(tried, 0) << "no deal had a place for a waste card";
}

const std::vector<uint64_t> kSeeds = {1, 2, 3, 4, 5, 6, 104};
// Deals whose reverse layout on a short screen once hid a card under another.
const std::vector<uint64_t> kShortReverseSeeds = {2075, 2293, 7, 8};

INSTANTIATE_TEST_SUITE_P(
    Follows, QuickTouches,
    ::testing::Values(
        Case{"UndoDrawThree", Follow::Undo, kDrawThreeFlags, design::kTallHeight, kSeeds},
        Case{"UndoDrawOne", Follow::Undo, kDrawOneFlags, design::kTallHeight, kSeeds},
        Case{"UndoReverse", Follow::Undo, kReverse, design::kTallHeight, kSeeds},
        Case{"UndoLeftHanded", Follow::Undo, kLeftHanded, design::kTallHeight, kSeeds},
        Case{"UndoReverseShort", Follow::Undo, kReverse, design::kShortHeight, kShortReverseSeeds},
        Case{"RetapDrawThree", Follow::Retap, kDrawThreeFlags, design::kTallHeight, kSeeds},
        Case{"RetapReverse", Follow::Retap, kReverse, design::kTallHeight, kSeeds},
        Case{"RetapReverseShort", Follow::Retap, kReverse, design::kShortHeight,
             kShortReverseSeeds}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klondike::robot
