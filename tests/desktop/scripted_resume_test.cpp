// A game in progress carried on by a fresh process: `klondike --script -` plays part of a game and
// ends, a second run on the same store resumes it. The restored table (positions and z-orders),
// history and counts must be the saved ones, undo must lead back to the deal, a layout or screen
// change re-lays the table, and the ends of a game (a win, New Game, --new-game) deal afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "tests/desktop/dump_table.h"
#include "tests/desktop/game_screen.h"
#include "tests/desktop/scripted_play_fixture.h"

namespace klondike::desktop::scripted {
namespace {

using Resume = ScriptedPlayTest;

constexpr uint64_t kSeed = 11;
constexpr double kStepSeconds = 0.6;  // every placement, turn and squeeze is over by then
constexpr double kCardHalfHeight = 37.5;
constexpr double kScreenSeconds = 1.0;
constexpr double kReturnSeconds = 1.5;
constexpr double kDrawThreeBoxX = 7 * kWidth / 8;
constexpr double kDrawThreeBoxY = (kHeight - 40) - 2.5 * 68;  // the options' third row

const Json& scene(const Json& dump) {
    return dump.at("scene");
}

// Where a player touches a card: the top card anywhere, a covered one on its visible strip.
std::pair<double, double> cardPoint(const Pile& pile, size_t index) {
    const Card& card = pile[index];
    if (index + 1 == pile.size()) {
        return {card.x, card.y};
    }
    return {card.x, card.y + kCardHalfHeight - std::abs(card.y - pile[index + 1].y) / 2};
}

// Plays `steps` moves of the simple player by taps: a card or run is tapped (the game sends it
// to its best place), the stock is touched to deal or turn back.
void play(ScriptedSession& session, int steps) {
    model::Player player(static_cast<uint32_t>(steps), true, false);
    for (int k = 0; k < steps; ++k) {
        const Json dump = session.dump();
        const Table table = readTable(dump);
        // The stock's place: its top card, or beside the waste on the same row.
        std::pair<double, double> stock{0, 0};
        if (!table.stock.empty()) {
            stock = {table.stock.back().x, table.stock.back().y};
        } else if (!table.waste.empty()) {
            stock = {scene(dump).at("leftHanded").get<bool>() ? 24 : 294, table.waste.back().y};
        }
        const std::optional<model::PlayerMove> step = player.choose(table, false);
        if (!step) {
            return;
        }
        if (step->kind != model::PlayerMove::CardMove) {
            session.tap(stock.first, stock.second);
        } else {
            const Pile& pile = table.pile(step->from);
            const auto [x, y] = cardPoint(pile, pile.size() - 1 - static_cast<size_t>(step->depth));
            session.tap(x, y);
        }
        session.wait(kStepSeconds);
    }
}

void touchStock(ScriptedSession& session, int times) {
    const Table table = readTable(session.dump());
    ASSERT_FALSE(table.stock.empty());
    const Card& top = table.stock.back();
    for (int k = 0; k < times; ++k) {
        session.tap(top.x, top.y);
        session.wait(kStepSeconds);
    }
}

void undo(ScriptedSession& session, int times) {
    for (int k = 0; k < times; ++k) {
        session.tap(kUndoX, kBarY);
        session.wait(kStepSeconds);
    }
}

// The piles without their positions and z-orders: IDs, faces and fan slots.
Json piles(const Json& dump) {
    Json table = dump.at("table");
    for (auto& group : {"columns", "foundations"}) {
        for (auto& pile : table[group]) {
            for (auto& card : pile) {
                card.erase("x");
                card.erase("y");
                card.erase("z");
            }
        }
    }
    for (auto& pile : {"waste", "stock"}) {
        for (auto& card : table[pile]) {
            card.erase("x");
            card.erase("y");
            card.erase("z");
        }
    }
    return table;
}

// The table without z-orders (undo lays cards above the others, so their z-orders grow).
Json withoutZ(const Json& dump) {
    Json table = dump.at("table");
    auto strip = [](Json& pile) {
        for (auto& card : pile) {
            card.erase("z");
        }
    };
    for (auto& pile : table["columns"]) {
        strip(pile);
    }
    for (auto& pile : table["foundations"]) {
        strip(pile);
    }
    strip(table["waste"]);
    strip(table["stock"]);
    return table;
}

// The restored game is the saved one: the same table with positions and z-orders, history and
// counts, the clock within a second.
void expectSameGame(const Json& saved, const Json& resumed) {
    EXPECT_TRUE(scene(resumed).at("resumed").get<bool>());
    EXPECT_FALSE(scene(saved).at("resumed").get<bool>());
    EXPECT_EQ(stateOf(resumed), kStatePlaying);
    EXPECT_EQ(resumed.at("table"), saved.at("table"));
    for (const char* key : {"score", "moves", "history", "recycle", "drawThree", "recordInvalid",
                            "autoMode", "autoPlaceButton", "reverse", "leftHanded"}) {
        EXPECT_EQ(scene(resumed).at(key), scene(saved).at(key)) << key;
    }
    EXPECT_NEAR(scene(resumed).at("time").get<int>(), scene(saved).at("time").get<int>(), 1);
}

TEST_F(Resume, AGameEndedByTheProcessIsCarriedOnByTheNextOneAndUndoesBackToTheDeal) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        std::function<void(ScriptedSession&)> moves;
        int minHistory = 1;  // the moves leave at least this many records
        int minRecycle = 0;  // and turn-backs
    };
    const std::vector<Case> cases = {
        {"after the deal", {}, [](ScriptedSession&) {}, 0},
        {"mid-game, draw three", {}, [](ScriptedSession& s) { play(s, 14); }},
        {"mid-game, draw one", {"settingFlag=92"}, [](ScriptedSession& s) { play(s, 14); }},
        {"mid-game, reverse layout", {"settingFlag=72"}, [](ScriptedSession& s) { play(s, 14); }},
        {"mid-game, left-handed", {"settingFlag=68"}, [](ScriptedSession& s) { play(s, 14); }},
        {"mid-game, reverse left-handed draw one",
         {"settingFlag=80"},
         [](ScriptedSession& s) { play(s, 14); }},
        {"after turn-backs", {}, [](ScriptedSession& s) { touchStock(s, 19); }, 19, 2},
        {"after turn-backs, draw one",
         {"settingFlag=92"},
         [](ScriptedSession& s) { touchStock(s, 50); },
         50,
         2},
        {"after undo",
         {},
         [](ScriptedSession& s) {
             play(s, 12);
             undo(s, 3);
         }},
        {"with the draw mode changed after the first move",
         {},
         [](ScriptedSession& s) {
             play(s, 6);
             s.tap(kOptionsX, kBarY);
             s.wait(kScreenSeconds);
             s.tap(kDrawThreeBoxX, kDrawThreeBoxY);
             s.tap(kTitleCloseX, kTitleBarY);
             s.wait(kReturnSeconds);
             play(s, 6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        auto first = start(kSeed, c.settings);
        first->wait(kDealSeconds);
        const Json dealt = first->dump();
        ASSERT_EQ(stateOf(dealt), kStatePlaying);
        c.moves(*first);
        const Json saved = first->dump();
        ASSERT_EQ(first->finish(), 0) << first->errors();
        ASSERT_GE(scene(saved).at("history").get<int>(), c.minHistory);
        ASSERT_GE(scene(saved).at("recycle").get<int>(), c.minRecycle);
        if (std::string(c.name).find("draw mode") != std::string::npos) {
            ASSERT_TRUE(scene(saved).at("recordInvalid").get<bool>()) << "the mode was changed";
        }

        auto second = start(kSeed + 1, {});
        second->wait(1.0 / 60);
        const Json resumed = second->dump();
        expectSameGame(saved, resumed);
        EXPECT_EQ(storeValue(resumed, "GameCount", 0) + storeValue(resumed, "SingleGameCount", 0),
                  1)
            << "the resumed game is not counted again";

        // Undo leads back to the dealt table: the same cards in the same places.
        undo(*second, scene(resumed).at("history").get<int>());
        const Json undone = second->dump();
        EXPECT_EQ(scene(undone).at("history"), 0);
        EXPECT_EQ(withoutZ(undone), withoutZ(dealt));
        EXPECT_EQ(second->finish(), 0) << second->errors();
    }
}

// The column rule of a layout as a player sees it: (x, y) of each card of a column of `pile`,
// normal or squeezed gaps (10 per card, 10 more after a face-up one; squeezed 5 and 12.5).
bool columnFollowsTheRule(const Pile& pile, double x, double firstY, bool reverse) {
    for (const auto& [gap, extra] : {std::pair{10.0, 10.0}, std::pair{5.0, 12.5}}) {
        bool fits = true;
        double y = firstY;
        if (reverse) {
            // The top card rests at firstY, the pile climbs from it.
            for (size_t i = pile.size(); i-- > 0;) {
                fits = fits && pile[i].x == x && std::abs(pile[i].y - y) < 1e-3;
                if (i > 0) {
                    y += gap + (pile[i - 1].up ? extra : 0.0);
                }
            }
        } else {
            for (size_t i = 0; i < pile.size(); ++i) {
                fits = fits && pile[i].x == x && std::abs(pile[i].y - y) < 1e-3;
                y -= gap + (pile[i].up ? extra : 0.0);
            }
        }
        if (fits) {
            return true;
        }
    }
    return pile.empty();
}

// "" when every card of the table rests where the layout puts it on a screen of this height.
std::string layoutBreaches(const Table& table, double height, bool reverse, bool left) {
    const double top = reverse ? 111 : std::trunc(height - 111);
    const double columnY = reverse ? 202 : top - 91;
    std::string breaches;
    for (int c = 0; c < kColumnCount; ++c) {
        if (!columnFollowsTheRule(table.columns[c], 24 + 45 * c, columnY, reverse)) {
            breaches +=
                "column " + std::to_string(c) + ": " + model::describe(table.columns[c]) + "\n";
        }
    }
    const double foundationX = left ? 159 : 24;
    for (int f = 0; f < kFoundationCount; ++f) {
        for (const Card& card : table.foundations[f]) {
            if (card.x != foundationX + 45 * f || card.y != top) {
                breaches += "foundation " + std::to_string(f) + "\n";
            }
        }
    }
    const double stockX = left ? 24 : 294;
    for (const Card& card : table.stock) {
        if (card.x != stockX || card.y != top) {
            breaches += "stock\n";
        }
    }
    const double wasteX = left ? 114 : 249;
    for (const Card& card : table.waste) {
        if (card.y != top || card.x > wasteX || card.x < wasteX - 40) {
            breaches += "waste\n";
        }
    }
    return breaches;
}

TEST_F(Resume, ALayoutOrScreenChangedBetweenRunsLaysTheKeptTableOutAgain) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // options of the first run
        std::vector<std::string> after;   // of the second
        double height;                    // the second run's design height
        bool reverse;
        bool left;
    };
    const double small = 480;
    const std::vector<Case> cases = {
        {"normal to reverse", {}, {"--set", "settingFlag=72"}, kHeight, true, false},
        {"normal to left-handed", {}, {"--set", "settingFlag=68"}, kHeight, false, true},
        {"reverse to normal",
         {"--set", "settingFlag=72"},
         {"--set", "settingFlag=76"},
         kHeight,
         false,
         false},
        {"320 x 480 to 720 x 1280",
         {"--profile", "android-320x480"},
         {"--profile", "android-720x1280"},
         kHeight,
         false,
         false},
        {"720 x 1280 to 320 x 480", {}, {"--profile", "android-320x480"}, small, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        std::vector<std::string> options = this->options(kSeed);
        options.insert(options.end(), c.before.begin(), c.before.end());
        ScriptedSession first(dir_, options);
        first.wait(kDealSeconds);
        play(first, 16);
        const Json saved = first.dump();
        ASSERT_EQ(first.finish(), 0) << first.errors();

        options = this->options(kSeed + 1);
        options.insert(options.end(), c.after.begin(), c.after.end());
        ScriptedSession second(dir_, options);
        second.wait(1.0 / 60);
        const Json resumed = second.dump();
        EXPECT_TRUE(scene(resumed).at("resumed").get<bool>());
        EXPECT_EQ(scene(resumed).at("reverse").get<bool>(), c.reverse);
        EXPECT_EQ(scene(resumed).at("leftHanded").get<bool>(), c.left);
        EXPECT_EQ(piles(resumed), piles(saved)) << "the same cards in the same piles";
        EXPECT_EQ(scene(resumed).at("history"), scene(saved).at("history"));
        const Table table = readTable(resumed);
        EXPECT_EQ(layoutBreaches(table, c.height, c.reverse, c.left), "");
        EXPECT_EQ(model::joinLines(model::breaches(table, true)), "");

        // The game goes on: a move and its undo work on the re-laid table.
        const int history = scene(resumed).at("history").get<int>();
        play(second, 1);
        undo(second, 1);
        const Json after = second.dump();
        EXPECT_EQ(scene(after).at("history").get<int>(), history);
        EXPECT_EQ(piles(after), piles(resumed));
        EXPECT_EQ(second.finish(), 0) << second.errors();
    }
}

TEST_F(Resume, TheEndsOfAGameReplaceTheKeptOne) {
    struct Case {
        const char* name;
        std::function<void(ScriptedSession&)> end;  // after a few moves
        std::vector<std::string> restart;           // extra options of the next run
        bool sameDeal;                              // the next run shows the same deal
    };
    // The play menu's item at y, and the deal it starts.
    const auto fromPlayMenu = [](double y) {
        return [y](ScriptedSession& s) {
            s.tap(kPlayMenuX, kBarY);
            s.wait(0.5);
            s.tap(kMenuX, y);
            s.wait(kDealSeconds);
        };
    };
    const std::vector<Case> cases = {
        {"New Game", fromPlayMenu(kNewGameY), {}, false},
        {"Retry", fromPlayMenu(kRetryY), {}, true},
        {"--new-game", [](ScriptedSession&) {}, {"--new-game"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        auto first = start(kSeed);
        first->wait(kDealSeconds);
        const Json dealt = first->dump();
        play(*first, 8);
        c.end(*first);
        const Json ended = first->dump();
        ASSERT_EQ(first->finish(), 0) << first->errors();

        std::vector<std::string> options = this->options(kSeed + 5);
        options.insert(options.end(), c.restart.begin(), c.restart.end());
        ScriptedSession second(dir_, options);
        second.wait(kDealSeconds);
        const Json next = second.dump();
        EXPECT_EQ(stateOf(next), kStatePlaying);
        EXPECT_EQ(scene(next).at("history"), 0);
        if (c.restart.empty()) {
            // The new deal of the first run is the kept game now.
            EXPECT_TRUE(scene(next).at("resumed").get<bool>());
            EXPECT_EQ(next.at("table"), ended.at("table"));
            EXPECT_EQ(tableIds(next) == tableIds(dealt), c.sameDeal);
        } else {
            EXPECT_FALSE(scene(next).at("resumed").get<bool>());
            EXPECT_NE(tableIds(next), tableIds(ended)) << "a fresh deal";
        }
        EXPECT_EQ(second.finish(), 0) << second.errors();
    }
}

TEST_F(Resume, TheAutoPlaceButtonComesBackAndAWinOfTheResumedGameEndsIt) {
    uint64_t seed = 0;
    auto session = openAWinnableDeal({"settingFlag=12"}, nullptr, &seed);
    ASSERT_NE(session, nullptr);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Json saved = session->dump();
    ASSERT_TRUE(scene(saved).at("autoPlaceButton").get<bool>());
    ASSERT_EQ(session->finish(), 0) << session->errors();

    // Quitting while the automatic placement runs keeps the table from before it: the chain is
    // one move in flight, written once it has ended.
    auto quitting = start(seed + 1, {}, false);
    quitting->wait(0.5);
    expectSameGame(saved, quitting->dump());
    quitting->tap(kAutoPlaceX, kAutoPlaceY);
    quitting->wait(0.4);
    const Json chain = quitting->dump();
    ASSERT_TRUE(scene(chain).at("autoMode").get<bool>());
    ASSERT_GT(scene(chain).at("history").get<int>(), scene(saved).at("history").get<int>());
    ASSERT_NE(stateOf(chain), kStateWon);
    ASSERT_EQ(quitting->finish(), 0) << quitting->errors();

    auto resumed = start(seed + 2, {}, false);
    resumed->wait(0.5);
    const Json carried = resumed->dump();
    expectSameGame(saved, carried);
    AutoPlaceRun run = finishByAutoPlace(*resumed);
    ASSERT_FALSE(run.won.is_null()) << "the auto-place button did not finish the resumed game";
    EXPECT_EQ(storeValue(run.won, "ClearCount"), 1);
    EXPECT_EQ(storeValue(run.won, "GameCount"), 1) << "one game, counted once";
    ASSERT_EQ(resumed->finish(), 0) << resumed->errors();

    // The won game is not carried on: the next run deals.
    auto after = start(seed + 3, {}, false);
    after->wait(kDealSeconds);
    const Json next = after->dump();
    EXPECT_EQ(stateOf(next), kStatePlaying);
    EXPECT_FALSE(scene(next).at("resumed").get<bool>());
    EXPECT_EQ(scene(next).at("history"), 0);
    EXPECT_EQ(storeValue(next, "GameCount"), 2);
    EXPECT_EQ(after->finish(), 0) << after->errors();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The saved text with its last move line taken out and the counts of lines put right, so that
// only the history's end no longer matches the table.
std::string withoutLastMove(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::string out;
    int moves = 0;
    for (const std::string& line : lines) {
        moves += line.rfind("move ", 0) == 0 ? 1 : 0;
    }
    int seen = 0;
    int kept = 0;
    for (const std::string& line : lines) {
        if (line.rfind("move ", 0) == 0 && ++seen == moves) {
            continue;
        }
        if (line.rfind("history ", 0) == 0) {
            out += "history " + std::to_string(moves - 1) + "\n";
        } else if (line.rfind("end ", 0) == 0) {
            out += "end " + std::to_string(kept) + "\n";
        } else {
            out += line + "\n";
        }
        ++kept;
    }
    return out;
}

TEST_F(Resume, AFileThatCannotBeCarriedOnIsSetAsideAndANewGameIsDealt) {
    // A real game to spoil.
    auto first = start(kSeed, {"settingFlag=92", "BestScore=345"});
    first->wait(kDealSeconds);
    play(*first, 10);
    ASSERT_EQ(first->finish(), 0) << first->errors();
    const std::filesystem::path store = dir_ / "store";
    const std::string good = readFile(store / "game.txt");
    ASSERT_GT(good.size(), 100u);

    // The stock's bottom card replaced by a card of the foundations or a column: one card twice
    // and one missing.
    const size_t stockLine = good.find("\nstock ") + 7;
    const size_t firstCard = good.find("\nfoundation 0 ") != std::string::npos
                                 ? good.find("\nfoundation 0 ") + 14
                                 : good.find("\ncolumn 6 ") + 10;
    const int twice = std::stoi(good.substr(firstCard));
    std::string cardTwice = good;
    cardTwice.replace(stockLine, cardTwice.find(',', stockLine) - stockLine, std::to_string(twice));
    const std::string twiceName =
        std::string(1, "A23456789TJQK"[twice % 13]) + std::string(1, "shcd"[twice / 13]);
    const std::string twiceReason = "card " + twiceName + " twice";

    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"truncated", good.substr(0, good.size() * 2 / 3), "truncated"},
        {"of another format version", "klondike-game 9" + good.substr(15), "format version 9"},
        {"not a saved game", "PK\x03\x04 not text", "not a saved game"},
        {"a card twice", cardTwice, twiceReason.c_str()},
        {"a history that does not replay", withoutLastMove(good),
         "the history does not replay to the table (its end is not the saved table)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(store / "game.txt.corrupt");
        writeFile(store / "game.txt", c.text);
        auto next = start(kSeed + 3, {}, false);
        next->wait(1.0 / 60);
        const Json started = next->dump();
        int lines = 0;
        for (const auto& line : started.at("log")) {
            const std::string text = line.get<std::string>();
            if (text.find("saved game") != std::string::npos) {
                ++lines;
                EXPECT_NE(text.find(std::string("(") + c.reason + ")"), std::string::npos) << text;
            }
        }
        EXPECT_EQ(lines, 1);
        EXPECT_FALSE(scene(started).at("resumed").get<bool>());
        next->wait(kDealSeconds);
        const Json dealt = next->dump();
        EXPECT_EQ(stateOf(dealt), kStatePlaying);
        EXPECT_EQ(scene(dealt).at("history"), 0);
        EXPECT_EQ(readTable(dealt).cardCount(), kDeckSize);
        EXPECT_EQ(readFile(store / "game.txt.corrupt"), c.text) << "kept as it was";
        // The settings store is untouched by it: its values are there and its file was read.
        EXPECT_EQ(storeValue(dealt, "settingFlag"), 92);
        EXPECT_EQ(storeValue(dealt, "BestScore"), 345);
        EXPECT_FALSE(std::filesystem::exists(store / "settings.txt.corrupt"));
        EXPECT_EQ(next->finish(), 0) << next->errors();
    }
}

}  // namespace
}  // namespace klondike::desktop::scripted
