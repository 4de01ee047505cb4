// The game's bar buttons and play menu used by touch through `klondike --script -`: the menu
// opened and closed by cancel and by the back key, a retry and a new game, and hints.
#include <gtest/gtest.h>

#include "tests/desktop/dump_table.h"
#include "tests/desktop/game_screen.h"
#include "tests/desktop/scene_tree.h"
#include "tests/desktop/scripted_play_fixture.h"

namespace klondike::desktop::scripted {
namespace {

using BarButtons = ScriptedPlayTest;

// Every test here plays this one deal. The hint test needs it to offer at least one move from a
// column, so another seed must do so too.
constexpr uint64_t kSeed = 7;
constexpr double kMenuSeconds = 0.5;  // the menu's fade of 0.25 s is over by then
constexpr int kDimmerTag = 88;
constexpr int kPlayMenuTag = 2;

// Needs a game in play with the bar enabled. On return the fade is over, so a caller can tap a
// menu item at once.
void openPlayMenu(ScriptedSession& session) {
    session.tap(kPlayMenuX, kBarY);
    session.wait(kMenuSeconds);
}

// The play menu is closed and the game goes on.
void expectMenuClosed(ScriptedSession& session, const char* how) {
    // The dump must be the first one since the menu began to close. The host list is compared
    // whole and holds only the calls made since the previous dump, so a caller that has not dumped
    // after opening would find the opening calls in it as well.
    Json dump = session.dump();
    Json tree = session.tree();
    EXPECT_EQ(stateOf(dump), kStatePlaying) << how;
    EXPECT_FALSE(dump["scene"]["playMenuOpen"].get<bool>()) << how;
    EXPECT_TRUE(dump["scene"]["buttonsEnabled"].get<bool>()) << how;
    EXPECT_EQ(dump["host"], Json::array({"showBannerAd(false)", "hideBannerAd(true)"})) << how;
    EXPECT_EQ(childWithTag(gameLayer(tree), kDimmerTag), nullptr) << how;
    EXPECT_EQ(childWithTag(gameLayer(tree), kPlayMenuTag), nullptr) << how;
    const int time = dump["scene"]["time"].get<int>();
    // Game time advances with the scripted wait, so two seconds of waiting must add exactly 2 to
    // the clock.
    session.wait(2);
    EXPECT_EQ(session.dump()["scene"]["time"].get<int>(), time + 2) << how << ": the clock runs";
}

// Opens the menu twice and closes it a different way each time, with the same closing checks for
// both. The host calls on opening are the reverse of those on closing: the normal banner is hidden
// and the other one shown, then back again.
TEST_F(BarButtons, ThePlayMenuStopsTheClockAndClosesByCancelOrTheBackKey) {
    auto session = start(kSeed);
    session->wait(kDealSeconds);
    ASSERT_EQ(stateOf(session->dump()), kStatePlaying);

    openPlayMenu(*session);
    Json open = session->dump();
    Json tree = session->tree();
    EXPECT_EQ(stateOf(open), kStateMenu);
    EXPECT_TRUE(open["scene"]["playMenuOpen"].get<bool>());
    EXPECT_FALSE(open["scene"]["buttonsEnabled"].get<bool>());
    EXPECT_EQ(open["host"], Json::array({"hideBannerAd(false)", "showBannerAd(true)"}));
    const Json* dimmer = childWithTag(gameLayer(tree), kDimmerTag);
    // The pointer is null if the layer has no such child, so the test must stop here before it is
    // dereferenced.
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ((*dimmer)["opacity"], 180);
    EXPECT_EQ((*dimmer)["color"], Json::array({0, 0, 0}));
    const Json* menu = childWithTag(gameLayer(tree), kPlayMenuTag);
    ASSERT_NE(menu, nullptr);
    struct Item {
        int tag;
        const char* picture;
        double y;
    };
    for (const Item& item : {Item{1, "bt/retry.png", kRetryY}, Item{2, "bt/new.png", kNewGameY},
                             Item{3, "bt/cancel.png", kCancelY}}) {
        const Json* node = childWithTag(*menu, item.tag);
        ASSERT_NE(node, nullptr) << item.picture;
        EXPECT_EQ(pictureOf(*node), item.picture);
        EXPECT_EQ((*node)["x"], kMenuX);
        EXPECT_EQ((*node)["y"], item.y);
    }

    // The clock stands still and the bar does nothing while the menu is open.
    const int time = open["scene"]["time"].get<int>();
    // These taps would open another screen, show a hint or undo a move if the bar were live. The
    // checks after the wait look for each of those effects: the screen name, hintShown and the
    // undo button's log line.
    for (double x : {kHelpX, kHintX, kUndoX, kOptionsX}) {
        session->tap(x, kBarY);
    }
    session->wait(2);
    Json still = session->dump();
    EXPECT_EQ(still["screen"], "game");
    EXPECT_EQ(stateOf(still), kStateMenu);
    EXPECT_EQ(still["scene"]["time"], time);
    EXPECT_FALSE(still["scene"]["hintShown"].get<bool>());
    // "called_redo" is what a tap on the undo button logs, as the retry test below shows, so its
    // absence means the tap never got through.
    EXPECT_FALSE(has(still["log"], "called_redo"));

    session->tap(kMenuX, kCancelY);
    session->wait(kMenuSeconds);
    expectMenuClosed(*session, "cancel");

    openPlayMenu(*session);
    // The result is dropped on purpose: this dump takes the host calls of the opening out of the
    // list, leaving only the closing calls for expectMenuClosed.
    session->dump();
    session->backKey();
    session->wait(kMenuSeconds);
    expectMenuClosed(*session, "back key");

    // The back key in play does nothing; the program does not quit on it.
    session->backKey();
    session->wait(kMenuSeconds);
    Json played = session->dump();
    EXPECT_EQ(played["screen"], "game");
    EXPECT_EQ(stateOf(played), kStatePlaying);
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

TEST_F(BarButtons, RetryDealsTheSameCardsAgainAndNewGameAnotherDeal) {
    auto session = start(kSeed);
    session->wait(kDealSeconds);
    Json dealt = session->dump();
    ASSERT_EQ(stateOf(dealt), kStatePlaying);
    Table table = readTable(dealt);
    // Two deals from the stock, recorded in the history.
    for (int i = 0; i < 2; ++i) {
        // Both taps use the place read before the first one, which works because the stock pile
        // stays where it was. The history of 2 checked below proves that both taps counted.
        session->tap(table.stock.back().x, table.stock.back().y);
        session->wait(0.5);
    }
    Json played = session->dump();
    ASSERT_EQ(played["scene"]["history"], 2);
    // Without a real change to the table, the later check that a retry restores it would prove
    // nothing.
    ASSERT_NE(tableIds(played), tableIds(dealt));

    openPlayMenu(*session);
    session->tap(kMenuX, kRetryY);
    // There is no wait before this dump: the dealing state has to be seen right after the tap,
    // before the deal runs to its end.
    EXPECT_EQ(stateOf(session->dump()), kStateDealing);
    session->wait(kDealSeconds);
    Json retried = session->dump();
    EXPECT_EQ(stateOf(retried), kStatePlaying);
    EXPECT_EQ(tableIds(retried), tableIds(dealt)) << "the same cards in the same places";
    EXPECT_EQ(retried["scene"]["history"], 0);
    EXPECT_EQ(retried["scene"]["moves"], 0);
    EXPECT_EQ(storeValue(retried, "GameCount"), 1) << "a retry is not a new game";
    // The button does respond, as the log line shows, but with an empty history the table must
    // stay as dealt.
    session->tap(kUndoX, kBarY);
    session->wait(0.5);
    Json undone = session->dump();
    EXPECT_TRUE(has(undone["log"], "called_redo"));
    EXPECT_EQ(tableIds(undone), tableIds(dealt)) << "nothing to undo after a retry";

    openPlayMenu(*session);
    session->tap(kMenuX, kNewGameY);
    EXPECT_EQ(stateOf(session->dump()), kStateDealing);
    session->wait(kDealSeconds);
    Json renewed = session->dump();
    EXPECT_EQ(stateOf(renewed), kStatePlaying);
    EXPECT_NE(tableIds(renewed), tableIds(dealt)) << "another shuffle";
    EXPECT_EQ(readTable(renewed).cardCount(), kDeckSize);
    // The broken rules are joined into one string and compared with "", so a failure prints what
    // is wrong with the table.
    EXPECT_EQ(model::joinLines(model::breaches(readTable(renewed), true)), "");
    EXPECT_EQ(renewed["scene"]["history"], 0);
    EXPECT_EQ(storeValue(renewed, "GameCount"), 2);
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

TEST_F(BarButtons, AHintLightsEveryPlayableCardAndTheNextTouchPutsItOut) {
    auto session = start(kSeed);
    session->wait(kDealSeconds);
    Json dealt = session->dump();
    Table table = readTable(dealt);
    // Right after the deal every face-up card is a column's top card.
    std::vector<int> playable;
    // Works out from the table model which top cards have somewhere to go, independently of what
    // the game will light up.
    for (int c = 0; c < kColumnCount; ++c) {
        if (table.tapDestination(model::column(c), 0)) {
            playable.push_back(table.columns[c].back().id);
        }
    }
    ASSERT_FALSE(playable.empty()) << "the deal has a move";

    session->tap(kHintX, kBarY);
    session->wait(0.3);
    Json hinted = session->dump();
    EXPECT_TRUE(hinted["scene"]["hintShown"].get<bool>());
    std::vector<int> lit;
    for (const auto& column : readTable(hinted).columns) {
        for (const auto& card : column) {
            if (card.lit) {
                lit.push_back(card.id);
            }
        }
    }
    // Both lists are filled by walking the columns in index order, so they compare without
    // sorting. If columns 1 and 4 had moves, each list would hold column 1's card first. One extra
    // or missing lit card in the columns fails the test.
    EXPECT_EQ(lit, playable);
    EXPECT_EQ(hinted["scene"]["history"], 0) << "a hint is not a move";

    // A touch on the bare table below the columns.
    session->tap(kWidth / 2, 150);
    session->wait(0.3);
    Json after = session->dump();
    EXPECT_FALSE(after["scene"]["hintShown"].get<bool>());
    for (const auto& column : readTable(after).columns) {
        for (const auto& card : column) {
            EXPECT_FALSE(card.lit) << model::describe(card);
        }
    }
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

}  // namespace
}  // namespace klondike::desktop::scripted
