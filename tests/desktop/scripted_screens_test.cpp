// The options and help screens used by touch through `klondike --script -`: every option changed
// and applied by the game on return, the help scrolled and the records reset.
#include <gtest/gtest.h>

#include "tests/desktop/dump_table.h"
#include "tests/desktop/game_screen.h"
#include "tests/desktop/scene_tree.h"
#include "tests/desktop/scripted_play_fixture.h"

namespace klondike::desktop::scripted {
namespace {

using Screens = ScriptedPlayTest;

constexpr uint64_t kSeed = 7;
constexpr double kScreenSeconds = 1.0;  // the 0.5 s scene transition is over by then
constexpr double kReturnSeconds = 1.5;  // and the table's 0.5 s move after it
// Options rows on this phone (not the 320 x 480 design): the pitch of 68 closed up so that the
// eighth row's explanation shows.
constexpr double kRowSpacing = (kHeight - 80) / 7.5;
constexpr double kBoxX = 7 * kWidth / 8;  // the options' check boxes
constexpr int kFirstBoxTag = 10;
constexpr int kRowCount = 8;
constexpr double kMessageSeconds = 3.0;

// Centre of an options row, counted from the top, in design units with the origin at the bottom.
// The top 40 units are left out: row 0 lies at kHeight - 74 and row 6 at kHeight - 482.
double boxY(int row) {
    return (kHeight - 40) - (row + 0.5) * kRowSpacing;
}

// The reverse and left-handed layout: foundations, waste and stock on a row near the bottom,
// the stock on the left; each column's top card at y 202 and the pile climbing from it.
constexpr double kReverseTopY = 111;
constexpr double kReverseColumnY = 202;
constexpr double kColumnX = 24;
// Columns and foundations share this step: column c lies at 24 + 45 * c, foundation f at 159 + 45
// * f. As 159 is 24 + 3 * 45, foundation 0 lines up with column 3.
constexpr double kRowW = 45;
constexpr double kLeftFoundationX = 159;

// Opens the options screen from the game.
void openOptions(ScriptedSession& session) {
    // The wait lets the transition end, so the caller's next dump or tap meets the options screen.
    // Whether it really opened is left to the caller to check.
    session.tap(kOptionsX, kBarY);
    session.wait(kScreenSeconds);
}

TEST_F(Screens, EveryOptionChangedIsAppliedByTheGameOnReturn) {
    auto session = start(kSeed);
    session->wait(kDealSeconds);
    Json dealt = session->dump();
    ASSERT_EQ(stateOf(dealt), kStatePlaying);
    ASSERT_EQ(dealt["scene"]["moves"], 0);
    ASSERT_EQ(storeValue(dealt, "GameCount"), 1);

    openOptions(*session);
    ASSERT_EQ(session->dump()["screen"], "options");
    Json tree = session->tree();
    const Json& screen = gameLayer(tree);
    for (int row = 0; row < kRowCount; ++row) {
        const Json* box = childWithTag(screen, kFirstBoxTag + row);
        ASSERT_NE(box, nullptr) << "row " << row;
        EXPECT_EQ((*box)["kind"], "checkBox");
        EXPECT_NEAR((*box)["x"].get<double>(), kBoxX, 0.01) << "row " << row;
        EXPECT_NEAR((*box)["y"].get<double>(), boxY(row), 0.01) << "row " << row;
    }

    // From the defaults (76 and 0) each tap turns its option the other way, stored at once.
    struct Change {
        const char* option;
        int settingFlag;
        int soundSetting;
    };
    const Change changes[kRowCount] = {
        {"Reverse Mode on", 72, 0},      {"Left Handed on", 64, 0},    {"Draw 3 off", 80, 0},
        {"Show Time/Score off", 112, 0}, {"Winning Ratio on", 48, 0},  {"BGM on", 48, 1},
        {"SoundEffect on", 48, 3},       {"Winnable Deals on", 48, 3},
    };
    for (int row = 0; row < kRowCount; ++row) {
        session->tap(kBoxX, boxY(row));
        Json dump = session->dump();
        EXPECT_EQ(dump["screen"], "options") << changes[row].option;
        EXPECT_EQ(storeValue(dump, "settingFlag", 76), changes[row].settingFlag)
            << changes[row].option;
        EXPECT_EQ(storeValue(dump, "SoundSetting", 0), changes[row].soundSetting)
            << changes[row].option;
        if (row == 5) {
            EXPECT_EQ(dump["audio"]["music"], "ogg/main.ogg") << "the music starts at once";
        }
        EXPECT_EQ(dump["store"].contains("WinnableDeals"), row == kRowCount - 1)
            << changes[row].option;
    }

    session->tap(kTitleLeftX, kTitleBarY);
    session->wait(kScreenSeconds);
    EXPECT_EQ(session->dump()["screen"], "options") << "the bar's left half does not close";

    session->tap(kTitleCloseX, kTitleBarY);
    session->wait(kReturnSeconds);
    Json back = session->dump();
    tree = session->tree();
    ASSERT_EQ(back["screen"], "game");
    const Json& scene = back["scene"];
    EXPECT_EQ(stateOf(back), kStatePlaying);
    EXPECT_TRUE(scene["buttonsEnabled"].get<bool>());
    EXPECT_TRUE(scene["reverse"].get<bool>());
    EXPECT_TRUE(scene["leftHanded"].get<bool>());
    EXPECT_FALSE(scene["drawThree"].get<bool>());
    EXPECT_FALSE(scene["showParam"].get<bool>());
    EXPECT_TRUE(scene["showRate"].get<bool>());
    EXPECT_FALSE(scene["recordInvalid"].get<bool>()) << "no move was made yet";
    EXPECT_TRUE(has(back["log"], "check_next_type"));
    EXPECT_EQ(storeValue(back, "GameCount"), 0) << "the game moved to the draw-one count";
    EXPECT_EQ(storeValue(back, "SingleGameCount"), 1);
    EXPECT_EQ(back["audio"]["music"], "ogg/main.ogg");
    EXPECT_EQ(tableIds(back), tableIds(dealt)) << "the same cards, laid out again";

    // The table in the reverse, left-handed layout.
    Table table = readTable(back);
    for (int c = 0; c < kColumnCount; ++c) {
        const Pile& column = table.columns[c];
        for (size_t i = 0; i < column.size(); ++i) {
            // Right after the deal only the top card is face up: 10 between the others.
            const double y = kReverseColumnY + 10.0 * static_cast<double>(column.size() - 1 - i);
            EXPECT_EQ(column[i].x, kColumnX + kRowW * c) << "column " << c << " card " << i;
            EXPECT_EQ(column[i].y, y) << "column " << c << " card " << i;
        }
    }
    ASSERT_FALSE(table.stock.empty());
    EXPECT_EQ(table.stock.back().x, kColumnX) << "the stock on the left";
    EXPECT_EQ(table.stock.back().y, kReverseTopY);
    const Json* cards = tableNode(tree);
    ASSERT_NE(cards, nullptr);
    for (int f = 0; f < kFoundationCount; ++f) {
        const Json* place = childWithTag(*cards, 10 + f);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ((*place)["x"], kLeftFoundationX + kRowW * f) << "foundation " << f;
        EXPECT_EQ((*place)["y"], kReverseTopY) << "foundation " << f;
    }
    const Json* panel = panelNode(tree);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE((*panel)["visible"].get<bool>()) << "the time and score panel is hidden";

    // Draw one now, and the card sound on.
    session->tap(table.stock.back().x, table.stock.back().y);
    session->wait(0.5);
    Json drawn = session->dump();
    EXPECT_EQ(drawn["table"]["waste"].size(), 1u);
    EXPECT_EQ(drawn["scene"]["moves"], 1);
    EXPECT_TRUE(has(drawn["audio"]["effects"], "audio/SE_flip.wav"));

    // After a move, switching back to draw three keeps the game but leaves it out of the records;
    // the back key closes the screen too.
    openOptions(*session);
    session->tap(kBoxX, boxY(2));
    EXPECT_EQ(storeValue(session->dump(), "settingFlag"), 32);
    session->backKey();
    session->wait(kReturnSeconds);
    Json redrawn = session->dump();
    ASSERT_EQ(redrawn["screen"], "game");
    EXPECT_TRUE(redrawn["scene"]["drawThree"].get<bool>());
    EXPECT_TRUE(redrawn["scene"]["recordInvalid"].get<bool>());
    EXPECT_EQ(storeValue(redrawn, "GameCount"), 0) << "the counts stay";
    EXPECT_EQ(storeValue(redrawn, "SingleGameCount"), 1);
    table = readTable(redrawn);
    session->tap(table.stock.back().x, table.stock.back().y);
    session->wait(0.5);
    EXPECT_EQ(session->dump()["table"]["waste"].size(), 4u) << "three cards dealt";
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

TEST_F(Screens, OptionRowsLieAsTheDesignSpacesThem) {
    struct Case {
        const char* profile;
        double height;   // the visible height of the design
        double spacing;  // between the rows
    };
    for (const Case& c : {Case{"android-720x1280", kHeight, kRowSpacing},
                          Case{"iphone-640x960", 480, (480 - 80) / 7.5}}) {
        SCOPED_TRACE(c.profile);
        freshStore();
        std::vector<std::string> args = options(kSeed);
        args.insert(args.end(), {"--profile", c.profile});
        ScriptedSession session(dir_, args);
        session.wait(kDealSeconds);
        openOptions(session);
        ASSERT_EQ(session.dump()["screen"], "options");
        const Json tree = session.tree();
        auto rowY = [&](int row) { return (c.height - 40) - (row + 0.5) * c.spacing; };
        for (int row = 0; row < kRowCount; ++row) {
            const Json* box = childWithTag(gameLayer(tree), kFirstBoxTag + row);
            ASSERT_NE(box, nullptr) << "row " << row;
            EXPECT_NEAR((*box)["y"].get<double>(), rowY(row), 0.01) << "row " << row;
        }
        // The last row's box answers a tap where it lies.
        session.tap(kBoxX, rowY(kRowCount - 1));
        EXPECT_EQ(session.dump()["store"]["WinnableDeals"], true);
        EXPECT_EQ(session.finish(), 0) << session.errors();
    }
}

// The reset button's place on screen: inside the scrolled content of the help's scroll view.
struct ResetButton {
    double x = 0;
    double y = 0;
    // Tells a missing button from one at 0, 0; a negative y is a valid place, below the screen.
    bool found = false;
};

// Adds up the positions from the layer down to the button, each being relative to its parent. The
// result holds for the tree passed in, so after a scroll the button must be looked up in a new
// one. Without a scroll view under tag 2, or with an empty one, `found` stays false.
ResetButton findResetButton(const Json& tree) {
    ResetButton button;
    const Json& layer = gameLayer(tree);
    const Json* view = childWithTag(layer, 2);
    if (view == nullptr || (*view)["kind"] != "scrollView" || (*view)["children"].empty()) {
        return button;
    }
    const Json& content = (*view)["children"][0];
    for (const auto& menu : content["children"]) {
        for (const auto& item : menu["children"]) {
            if (pictureOf(item) == "bt/record_reset.png") {
                auto at = [&](const char* axis) {
                    return layer[axis].get<double>() + (*view)[axis].get<double>() +
                           content[axis].get<double>() + menu[axis].get<double>() +
                           item[axis].get<double>();
                };
                button = {at("x"), at("y"), true};
            }
        }
    }
    return button;
}

// The whole text must match, not a part of it. Nodes that carry no text are read as empty and so
// do not match a message.
bool showsText(const Json& tree, const std::string& text) {
    return findNode(tree, [&](const Json& n) { return n.value("text", "") == text; }) != nullptr;
}

// The flag 92 is the default 76 plus 16, draw three off. The deal therefore counts as a draw-one
// game and raises SingleGameCount from 8 to 9, while GameCount keeps its 9.
TEST_F(Screens, TheHelpScrollsToTheResetButtonWhichClearsTheWinsOfBothModes) {
    // A draw-one game with records of both modes.
    auto session =
        start(kSeed, {"settingFlag=92", "ClearCount=5", "SingleClearCount=4", "GameCount=9",
                      "SingleGameCount=8", "BestTime=100", "SingleBestScore=777"});
    session->wait(kDealSeconds);
    ASSERT_EQ(storeValue(session->dump(), "SingleGameCount"), 9);

    session->tap(kHelpX, kBarY);
    session->wait(kScreenSeconds);
    ASSERT_EQ(session->dump()["screen"], "help");
    ResetButton button = findResetButton(session->tree());
    ASSERT_TRUE(button.found);
    EXPECT_LT(button.y, 0) << "the button lies below the screen at first";

    // Each drag moves the finger 400 units up, 1600 in all, more than the help needs. The exact
    // position checked afterwards shows that the content stops at its end.
    for (int i = 0; i < 4; ++i) {
        session->drag(kWidth / 2, 100, kWidth / 2, 500);
    }
    session->wait(kScreenSeconds);
    // The first position was taken before the scroll, so a tap there would miss the button.
    button = findResetButton(session->tree());
    ASSERT_TRUE(button.found);
    EXPECT_NEAR(button.y, 50, 0.01) << "scrolled to the bottom of the help";
    EXPECT_NEAR(button.x, kWidth / 2, 0.01);

    session->tap(button.x, button.y);
    Json reset = session->dump();
    EXPECT_EQ(reset["screen"], "help");
    EXPECT_TRUE(has(reset["log"], "reset_button_pressed"));
    EXPECT_EQ(storeValue(reset, "ClearCount"), 0);
    EXPECT_EQ(storeValue(reset, "SingleClearCount"), 0);
    EXPECT_EQ(storeValue(reset, "GameCount"), 0);
    // The game in progress was counted before the reset, so its own mode goes back to 1 and the
    // other to 0.
    EXPECT_EQ(storeValue(reset, "SingleGameCount"), 1) << "the draw-one game stays counted";
    EXPECT_EQ(storeValue(reset, "BestTime"), 100);
    EXPECT_EQ(storeValue(reset, "SingleBestScore"), 777);
    const std::string message = "The records are initialized";
    // Kept in a variable because `label` points into it.
    Json tree = session->tree();
    const Json* label =
        findNode(tree, [&](const Json& n) { return n.value("text", "") == message; });
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["x"], kWidth / 2);
    EXPECT_EQ((*label)["y"], 20);

    session->tap(kTitleLeftX, kTitleBarY);
    session->wait(kScreenSeconds);
    EXPECT_EQ(session->dump()["screen"], "help") << "the bar's left half does not close";
    EXPECT_TRUE(showsText(session->tree(), message));
    // With the 1 s already waited, this makes 3 s since the reset was tapped.
    session->wait(kMessageSeconds - kScreenSeconds);
    EXPECT_FALSE(showsText(session->tree(), message)) << "the message goes after 3 s";

    session->backKey();
    session->wait(kScreenSeconds);
    Json back = session->dump();
    EXPECT_EQ(back["screen"], "game");
    EXPECT_EQ(stateOf(back), kStatePlaying);
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

// The second touch or key follows with no wait between, so it arrives while the first one's
// transition is still running.
TEST_F(Screens, ADoubleTouchOrDoubleBackKeyOpensAndClosesOneScreenOnly) {
    auto session = start(kSeed);
    session->wait(kDealSeconds);
    // Two quick taps on the options button push one screen: one close brings the game back.
    session->tap(kOptionsX, kBarY);
    session->tap(kOptionsX, kBarY);
    session->wait(kScreenSeconds);
    ASSERT_EQ(session->dump()["screen"], "options");
    // If the second key were taken too, it would act on the game beneath the options screen.
    session->backKey();
    session->backKey();
    session->wait(kScreenSeconds);
    Json back = session->dump();
    EXPECT_EQ(back["screen"], "game") << "the second back key did not pop the game";
    EXPECT_EQ(stateOf(back), kStatePlaying);

    session->tap(kHelpX, kBarY);
    session->wait(kScreenSeconds);
    ASSERT_EQ(session->dump()["screen"], "help");
    session->tap(kTitleCloseX, kTitleBarY);
    session->tap(kTitleCloseX, kTitleBarY);
    session->wait(kScreenSeconds);
    EXPECT_EQ(session->dump()["screen"], "game") << "the second tap did not pop the game";
    // The game goes on after both.
    session->wait(2);
    Json later = session->dump();
    // A game left paused by the doubled input would still report the playing state, so the clock
    // is compared as well.
    EXPECT_GT(later["scene"]["time"].get<int>(), back["scene"]["time"].get<int>());
    EXPECT_EQ(session->finish(), 0) << session->errors();
}

}  // namespace
}  // namespace klondike::desktop::scripted
