// Deals played to the win by touches alone through `klondike --script -`, in both draw modes:
// every kind of touch, undo, the auto-place button, the banner, fireworks and records, the next
// deal, and a restart that keeps what was won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/desktop/dump_table.h"
#include "tests/desktop/game_screen.h"
#include "tests/desktop/scene_tree.h"
#include "tests/desktop/scripted_play_fixture.h"

namespace klondike::desktop::scripted {
namespace {

using PlayByTouch = ScriptedPlayTest;

constexpr int kBursts = 4;
constexpr int kParticlesPerBurst = 120;
constexpr double kBurstSeconds = 0.75;  // burst i starts (i + 1) x 0.75 s after the win
// The middle of the first burst, counted from the dump that first showed the win (which comes
// at most 0.25 s after it).
constexpr double kFirstBurstSample = kBurstSeconds + 0.3;
constexpr int kColumnCardsDealt = 28;
constexpr int kStockCardsDealt = 24;

// Draw three, time and score shown, winning ratio shown; music and sound effects on.
const std::vector<std::string> kDrawThreeWithRatio = {"settingFlag=12", "SoundSetting=3"};
// Draw one, winning ratio not shown; music and sound effects on.
const std::vector<std::string> kDrawOne = {"settingFlag=92", "SoundSetting=3"};

std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

// The firework particles on the table, counted by picture.
std::map<std::string, int> particles(const Json& tree) {
    std::map<std::string, int> found;
    const Json* table = tableNode(tree);
    if (table != nullptr) {
        for (const auto& child : (*table)["children"]) {
            if (pictureOf(child).rfind("particle_", 0) == 0) {
                found[pictureOf(child)] += 1;
            }
        }
    }
    return found;
}

// A card's node on the table: the one that holds the card's face picture ("h07.png").
const Json* cardNode(const Json& tree, int id) {
    static const char kSuitLetters[] = "shcd";
    char face[16];
    std::snprintf(face, sizeof face, "%c%02d.png", kSuitLetters[id / 13], model::rankOf(id));
    const Json* table = tableNode(tree);
    if (table == nullptr) {
        return nullptr;
    }
    return findNode(*table, [&](const Json& n) {
        for (const auto& child : n["children"]) {
            if (pictureOf(child) == face) {
                return true;
            }
        }
        return false;
    });
}

int count(const std::vector<std::string>& list, const std::string& text) {
    return static_cast<int>(std::count(list.begin(), list.end(), text));
}

// The kinds of touch a deal must have needed before the auto-place button showed.
void expectEveryKindOfTouch(const std::map<std::string, int>& uses) {
    for (const char* kind :
         {"drag a card to a column", "drag a run to a column", "drag a card to a foundation",
          "tap a card to its foundation", "tap a card to a column", "deal from the stock",
          "turn the waste back", "undo a deal", "undo turning the waste back",
          "undo a move from the waste", "undo a move that turned a card up"}) {
        EXPECT_GT(uses.count(kind) ? uses.at(kind) : 0, 0) << kind;
    }
}

// The 3.3 s after a win: a touch in the first 2 s is refused; in the middle of each of the four
// firework bursts the table holds that burst's particles (draw three) or none (draw one) and
// the explosion sound plays once; then the banner, the dimmed table and the records are shown.
void expectWinShown(ScriptedSession& session, const Json& won, bool drawThree, bool ratioShown) {
    session.tap(kWidth / 2, kHeight / 2);
    Json early = session.dump();
    EXPECT_EQ(stateOf(early), kStateWon) << "a touch before 2 s does not dismiss the result";
    EXPECT_TRUE(has(early["log"], "touch_active_false"));

    Json tree;
    for (int i = 0; i < kBursts; ++i) {
        session.wait(i == 0 ? kFirstBurstSample : kBurstSeconds);
        tree = session.tree();
        ASSERT_NE(tableNode(tree), nullptr);
        Json dump = session.dump();
        std::map<std::string, int> expected;
        if (drawThree) {
            expected["particle_" + std::to_string(i) + ".png"] = kParticlesPerBurst;
        }
        EXPECT_EQ(particles(tree), expected) << "burst " << i;
        EXPECT_EQ(count(dump["audio"]["effects"].get<std::vector<std::string>>(), "ogg/bomb.ogg"),
                  drawThree ? 1 : 0)
            << "burst " << i;
    }

    const Json* message = messageNode(tree);
    ASSERT_NE(message, nullptr);
    struct Banner {
        int tag;
        const char* picture;
        double y;
    };
    for (const Banner& b : {Banner{1, "str/victory.png", kHeight / 2 + 146},
                            Banner{2, "str/victory.png", kHeight / 2 + 42},
                            Banner{3, "str/winner.png", kHeight / 2 + 70}}) {
        const Json* node = childWithTag(*message, b.tag);
        ASSERT_NE(node, nullptr) << "banner picture " << b.tag;
        EXPECT_EQ(pictureOf(*node), b.picture);
        EXPECT_NEAR((*node)["x"].get<double>(), kWidth / 2, 0.01) << b.tag;
        EXPECT_NEAR((*node)["y"].get<double>(), b.y, 0.01) << b.tag;
    }
    const Json* dim = childWithTag(*tableNode(tree), 1);
    ASSERT_NE(dim, nullptr) << "the table is dimmed";
    EXPECT_EQ((*dim)["opacity"], 128);

    const Json* panel = panelNode(tree);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["visible"].get<bool>());
    const Json& scene = won["scene"];
    const int ratio = 100 * storeValue(won, drawThree ? "ClearCount" : "SingleClearCount") /
                      storeValue(won, drawThree ? "GameCount" : "SingleGameCount");
    const std::string values[] = {clockText(scene["time"].get<int>()),
                                  std::to_string(scene["score"].get<int>()),
                                  std::to_string(ratio) + "%"};
    const int rows = ratioShown ? 3 : 2;
    for (int row = 0; row < 3; ++row) {
        const Json* value = childWithTag(*panel, 4 + row);
        const Json* caption = childWithTag(*panel, 7 + row);
        if (row >= rows) {
            EXPECT_EQ(value, nullptr) << "no ratio row";
            EXPECT_EQ(caption, nullptr) << "no ratio row";
            continue;
        }
        ASSERT_NE(value, nullptr) << "record row " << row;
        ASSERT_NE(caption, nullptr) << "record row " << row;
        EXPECT_EQ((*value).value("text", ""), values[row]) << "record row " << row;
        EXPECT_EQ((*value)["opacity"], 255) << "faded in by now";
        EXPECT_EQ(pictureOf(*caption), "str/clear_text.png");
        EXPECT_EQ((*caption)["opacity"], 255);
    }
}

TEST_F(PlayByTouch, ADrawThreeDealIsWonWithFireworksAndRecordsAndTheNextTouchDealsAgain) {
    std::map<std::string, int> uses;
    uint64_t seed = 0;
    auto session = openAWinnableDeal(kDrawThreeWithRatio, &uses, &seed);
    ASSERT_NE(session, nullptr);
    SCOPED_TRACE("seed " + std::to_string(seed));
    expectEveryKindOfTouch(uses);

    AutoPlaceRun run = finishByAutoPlace(*session, true);
    ASSERT_FALSE(run.won.is_null()) << "the auto-place button did not finish the game";
    EXPECT_FALSE(has(run.log, "called_redo")) << "undo does nothing after auto-place";
    const Json& won = run.won;
    EXPECT_EQ(readTable(won).cardCount(), kDeckSize);
    for (const auto& foundation : won["table"]["foundations"]) {
        EXPECT_EQ(foundation.size(), 13u);
    }
    EXPECT_EQ(storeValue(won, "ClearCount"), 1);
    EXPECT_EQ(storeValue(won, "GameCount"), 1);
    EXPECT_EQ(storeValue(won, "BestTime"), won["scene"]["time"].get<int>());
    EXPECT_EQ(storeValue(won, "BestScore"), won["scene"]["score"].get<int>());
    EXPECT_FALSE(won["scene"]["buttonsEnabled"].get<bool>());
    EXPECT_EQ(count(run.effects, "ogg/finish_se.ogg"), 1);
    EXPECT_TRUE(won["audio"]["music"].is_null()) << "the music stops at the win";

    expectWinShown(*session, won, true, true);

    // Two seconds have passed: the next touch takes the result away and deals a new game.
    session->tap(kWidth / 2, kHeight / 2);
    EXPECT_EQ(stateOf(session->dump()), kStateDealing);
    session->wait(kDealSeconds);
    Json next = session->dump();
    Json tree = session->tree();
    EXPECT_EQ(stateOf(next), kStatePlaying);
    EXPECT_EQ(storeValue(next, "GameCount"), 2);
    EXPECT_EQ(next["scene"]["history"], 0);
    EXPECT_TRUE(next["scene"]["buttonsEnabled"].get<bool>());
    Table table = readTable(next);
    int columnCards = 0;
    for (const auto& column : table.columns) {
        columnCards += static_cast<int>(column.size());
    }
    EXPECT_EQ(columnCards, kColumnCardsDealt);
    EXPECT_EQ(table.stock.size(), static_cast<size_t>(kStockCardsDealt));
    for (int tag = 4; tag <= 9; ++tag) {
        EXPECT_EQ(childWithTag(*panelNode(tree), tag), nullptr) << "record " << tag << " stays";
    }
    for (int tag = 1; tag <= 3; ++tag) {
        EXPECT_EQ(childWithTag(*messageNode(tree), tag), nullptr) << "banner " << tag << " stays";
    }
    EXPECT_EQ(childWithTag(*tableNode(tree), 1), nullptr) << "the table stays dimmed";
    EXPECT_EQ(next["audio"]["music"], "ogg/main.ogg") << "the music plays again";
    ASSERT_EQ(session->finish(), 0) << session->errors();

    // A restart on the same store keeps every setting and record and carries the new deal on
    // without counting it again.
    auto again = std::make_unique<ScriptedSession>(dir_, options(seed, {}, false));
    again->wait(kDealSeconds);
    Json restarted = again->dump();
    EXPECT_EQ(stateOf(restarted), kStatePlaying);
    EXPECT_TRUE(restarted["scene"]["resumed"].get<bool>());
    EXPECT_EQ(tableIds(restarted), tableIds(next));
    for (const char* key : {"settingFlag", "SoundSetting", "BestTime", "BestScore", "ClearCount"}) {
        EXPECT_EQ(storeValue(restarted, key), storeValue(won, key)) << key;
    }
    EXPECT_EQ(storeValue(restarted, "GameCount"), 2);
    EXPECT_EQ(storeValue(restarted, "StartUpCount"), 5);
    EXPECT_TRUE(restarted["scene"]["showRate"].get<bool>());
    EXPECT_EQ(restarted["audio"]["music"], "ogg/main.ogg");
    EXPECT_EQ(again->finish(), 0) << again->errors();
}

TEST_F(PlayByTouch, ADrawOneDealIsWonWithRecordsAndNoFireworks) {
    uint64_t seed = 0;
    auto session = openAWinnableDeal(kDrawOne, nullptr, &seed);
    ASSERT_NE(session, nullptr);
    SCOPED_TRACE("seed " + std::to_string(seed));
    AutoPlaceRun run = finishByAutoPlace(*session);
    ASSERT_FALSE(run.won.is_null()) << "the auto-place button did not finish the game";
    const Json& won = run.won;
    EXPECT_FALSE(won["scene"]["drawThree"].get<bool>());
    EXPECT_EQ(storeValue(won, "SingleClearCount"), 1);
    EXPECT_EQ(storeValue(won, "SingleBestTime"), won["scene"]["time"].get<int>());
    EXPECT_EQ(storeValue(won, "SingleBestScore"), won["scene"]["score"].get<int>());
    EXPECT_EQ(storeValue(won, "ClearCount"), -1) << "draw-three records untouched";
    EXPECT_EQ(count(run.effects, "ogg/finish_se.ogg"), 1);

    expectWinShown(*session, won, false, false);
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

TEST_F(PlayByTouch, ARefusedDropOrTapChangesNothing) {
    auto session = start(7);
    session->wait(kDealSeconds);
    Json dealt = session->dump();
    ASSERT_EQ(stateOf(dealt), kStatePlaying);
    const Table table = readTable(dealt);
    // A column's top card that has no place to go, and a column it does not fit on.
    int from = -1;
    for (int c = 0; c < kColumnCount && from < 0; ++c) {
        if (!table.tapDestination(model::column(c), 0)) {
            from = c;
        }
    }
    ASSERT_GE(from, 0) << "the deal has a card without a move";
    const int to = (from + 1) % kColumnCount;
    const Card& card = table.columns[from].back();
    const Card& onto = table.columns[to].back();
    ASSERT_FALSE(model::fitsOnColumn(card.id, onto.id));
    SCOPED_TRACE(model::describe(card) + " onto " + model::describe(onto));

    session->drag(card.x, card.y, onto.x, onto.y);
    session->wait(0.5);
    session->tap(card.x, card.y);
    session->wait(0.5);
    Json after = session->dump();
    const Table now = readTable(after);
    EXPECT_EQ(model::differences(table, now), "");
    const Pile& back = now.columns[from];
    EXPECT_EQ(back.back().x, card.x) << "the card is back in its place";
    EXPECT_EQ(back.back().y, card.y);
    EXPECT_EQ(after["scene"]["history"], 0);
    EXPECT_EQ(after["scene"]["moves"], 0);
    EXPECT_TRUE(has(after["log"], "touch_only")) << "the second touch was a tap";
    // On screen too the card is back where it rests, not where the finger let go.
    const Json tree = session->tree();
    const Json* node = cardNode(tree, card.id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ((*node)["x"], card.x);
    EXPECT_EQ((*node)["y"], card.y);
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

// The lines a host's own events need: a touch taken away mid-drag sends the cards back as a
// refused drop does, and the background stops the clock and writes the game until the game comes
// back to the foreground.
TEST_F(PlayByTouch, ACancelledTouchAndTheBackgroundActAsTheHostsEventsDo) {
    auto session = start(11);
    session->wait(3);
    const Json dealt = session->dump();
    const Table table = readTable(dealt);
    const Card& top = table.columns[6].back();
    session->send("down " + scriptNumber(top.x) + " " + scriptNumber(top.y));
    session->wait(0.1);
    session->send("move " + scriptNumber(top.x - 60) + " " + scriptNumber(top.y - 80));
    session->send("cancel " + scriptNumber(top.x - 60) + " " + scriptNumber(top.y - 80));
    session->wait(0.5);
    const Json cancelled = session->dump();
    EXPECT_EQ(cancelled.at("table"), dealt.at("table")) << "the cards went back";
    EXPECT_EQ(cancelled.at("scene").at("history"), 0);

    session->send("background");
    const int stopped = session->dump().at("scene").at("time").get<int>();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "store" / "game.txt")) << "written on leaving";
    session->send("background");  // a second one in a row changes nothing
    session->wait(5);
    EXPECT_EQ(session->dump().at("scene").at("time").get<int>(), stopped) << "the clock stood";
    session->send("foreground");
    session->wait(3);
    EXPECT_GE(session->dump().at("scene").at("time").get<int>(), stopped + 2);
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

}  // namespace
}  // namespace klondike::desktop::scripted
