// Damage anywhere in a saved text: every cut is refused, and every changed byte gives either a
// refusal or a game that the check judges and that survives another round trip, never a crash
// (the sanitizer build runs it).
#include <gtest/gtest.h>

#include "game/resume/saved_game_check.h"
#include "game/resume/saved_game_text.h"
#include "tests/game/resume/resume_fixture.h"

namespace klondike::testing {
namespace {

using saved_game_text::Read;

TEST(SavedGameDamage, EveryCutIsRefused) {
    const std::string good = saved_game_text::write(smallGame());
    for (size_t length = 0; length < good.size(); ++length) {
        const Read read = saved_game_text::read(good.substr(0, length));
        EXPECT_EQ(read.kind, Read::Kind::Bad) << "cut at " << length;
    }
}

TEST(SavedGameDamage, EveryChangedByteIsRefusedOrJudged) {
    const std::string good = saved_game_text::write(smallGame());
    int refused = 0;
    int unsound = 0;
    for (size_t at = 0; at < good.size(); ++at) {
        for (const char replacement : {'0', '7', '-', ' ', '\n', 'u', ',', '\0'}) {
            if (good[at] == replacement) {
                continue;
            }
            std::string damaged = good;
            damaged[at] = replacement;
            const Read read = saved_game_text::read(damaged);
            if (read.kind == Read::Kind::Bad) {
                ++refused;
                EXPECT_FALSE(read.reason.empty());
                continue;
            }
            ASSERT_EQ(read.kind, Read::Kind::Game) << "at " << at;
            if (!checkSavedGame(read.game).empty()) {
                ++unsound;
                continue;
            }
            const Read again = saved_game_text::read(saved_game_text::write(read.game));
            ASSERT_EQ(again.kind, Read::Kind::Game) << "at " << at;
            EXPECT_TRUE(again.game == read.game) << "at " << at;
        }
    }
    // Most damage is caught by the reader, and the check catches more of what it lets through.
    EXPECT_GT(refused, static_cast<int>(good.size()) * 4);
    EXPECT_GT(unsound, 0);
}

}  // namespace
}  // namespace klondike::testing
