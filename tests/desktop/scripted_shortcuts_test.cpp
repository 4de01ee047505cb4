// The keyboard shortcuts through `klondike --script -` (`key ctrl+z` and the like): each taps
// the bar's button it stands for, a new game and a retry through the play menu, and a key does
// nothing that the finger could not do on the same screen.
#include <gtest/gtest.h>

#include "tests/desktop/dump_table.h"
#include "tests/desktop/game_screen.h"
#include "tests/desktop/scripted_play_fixture.h"

namespace klondike::desktop::scripted {
namespace {

using Shortcuts = ScriptedPlayTest;

constexpr uint64_t kSeed = 7;
constexpr double kScreenSeconds = 1.0;  // a screen's transition is over by then

// Two deals from the stock, so that there is something to undo.
void dealTwice(ScriptedSession& session) {
    for (int i = 0; i < 2; ++i) {
        const Table table = readTable(session.dump());
        session.tap(table.stock.back().x, table.stock.back().y);
        session.wait(0.5);
    }
}

TEST_F(Shortcuts, EachKeyDoesWhatItsButtonDoes) {
    auto session = start(kSeed);
    session->wait(kDealSeconds);
    Json dealt = session->dump();
    ASSERT_EQ(stateOf(dealt), kStatePlaying);
    dealTwice(*session);
    ASSERT_EQ(session->dump()["scene"]["history"], 2);

    session->send("key ctrl+z");
    session->wait(0.5);
    Json undone = session->dump();
    EXPECT_EQ(undone["scene"]["history"], 1);
    EXPECT_TRUE(has(undone["log"], "called_redo"));

    session->send("key h");
    session->wait(0.3);
    EXPECT_TRUE(session->dump()["scene"]["hintShown"].get<bool>());

    struct Screen {
        const char* key;
        const char* screen;
    };
    for (const Screen& s : {Screen{"key f1", "help"}, Screen{"key ctrl+,", "options"}}) {
        session->send(s.key);
        session->wait(kScreenSeconds);
        EXPECT_EQ(session->dump()["screen"], s.screen) << s.key;
        session->backKey();
        session->wait(kScreenSeconds);
        EXPECT_EQ(session->dump()["screen"], "game") << s.key << ", then back";
    }

    session->send("key ctrl+r");
    session->wait(kDealSeconds);
    Json retried = session->dump();
    EXPECT_EQ(stateOf(retried), kStatePlaying);
    EXPECT_EQ(tableIds(retried), tableIds(dealt)) << "the same deal again";
    EXPECT_EQ(retried["scene"]["history"], 0);
    EXPECT_EQ(storeValue(retried, "GameCount"), 1) << "a retry is not a new game";
    EXPECT_FALSE(retried["scene"]["playMenuOpen"].get<bool>());

    session->send("key ctrl+n");
    session->wait(kDealSeconds);
    Json renewed = session->dump();
    EXPECT_EQ(stateOf(renewed), kStatePlaying);
    EXPECT_NE(tableIds(renewed), tableIds(dealt)) << "another shuffle";
    EXPECT_EQ(storeValue(renewed, "GameCount"), 2);
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

// With the play menu open the bar lies under its dimmer and a tap on it does nothing; its keys
// do nothing either, while a new game still goes through the menu's own button.
TEST_F(Shortcuts, WithThePlayMenuOpenOnlyTheMenusChoicesAct) {
    auto session = start(kSeed);
    session->wait(kDealSeconds);
    dealTwice(*session);
    session->tap(kPlayMenuX, kBarY);
    session->wait(0.5);
    ASSERT_EQ(stateOf(session->dump()), kStateMenu);

    for (const char* key : {"key ctrl+z", "key h", "key f1", "key ctrl+,"}) {
        session->send(key);
        session->wait(kScreenSeconds);
        Json still = session->dump();
        EXPECT_EQ(still["screen"], "game") << key;
        EXPECT_EQ(stateOf(still), kStateMenu) << key;
        EXPECT_EQ(still["scene"]["history"], 2) << key;
        EXPECT_FALSE(still["scene"]["hintShown"].get<bool>()) << key;
    }

    session->send("key ctrl+n");
    session->wait(kDealSeconds);
    Json renewed = session->dump();
    EXPECT_EQ(stateOf(renewed), kStatePlaying);
    EXPECT_EQ(renewed["scene"]["history"], 0);
    EXPECT_EQ(storeValue(renewed, "GameCount"), 2);
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

}  // namespace
}  // namespace klondike::desktop::scripted
