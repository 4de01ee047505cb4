// The program's first start and later starts through `klondike --script -`: the layout question
// on a fresh store, the settings kept by a restart, and the review request of the 26th start.
#include <gtest/gtest.h>

#include "tests/desktop/dump_table.h"
#include "tests/desktop/game_screen.h"
#include "tests/desktop/scene_tree.h"
#include "tests/desktop/scripted_play_fixture.h"

namespace klondike::desktop::scripted {
namespace {

using Starts = ScriptedPlayTest;

constexpr uint64_t kSeed = 7;
constexpr double kDialogSeconds = 0.6;  // the dialog's 0.25 s pop-up is over by then
constexpr int kLayoutDialogTag = 101;
constexpr int kReviewDialogTag = 100;
// The dialogs' buttons: the left and right of the lower half of a 280 x 200 dialog centred on
// the screen.
constexpr double kLeftButtonX = kWidth / 2 - 70;
constexpr double kRightButtonX = kWidth / 2 + 70;
constexpr double kButtonY = kHeight / 2 - 50;

constexpr double kNormalColumnY = 366;   // a column's bottom card, normal layout on this phone
constexpr double kReverseColumnY = 202;  // a column's top card, reverse layout

// A dialog is up instead of a deal: no card on the table, the dialog on the message layer.
void expectDialogInsteadOfADeal(ScriptedSession& session, int state, int tag, const char* picture) {
    session.wait(kDialogSeconds);
    Json dump = session.dump();
    Json tree = session.tree();
    EXPECT_EQ(dump["screen"], "game");
    EXPECT_EQ(stateOf(dump), state);
    EXPECT_EQ(readTable(dump).cardCount(), 0) << "nothing is dealt before the answer";
    EXPECT_EQ(storeValue(dump, "GameCount"), -1);
    const Json* message = messageNode(tree);
    ASSERT_NE(message, nullptr);
    const Json* dialog = childWithTag(*message, tag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(pictureOf(*dialog), picture);
    EXPECT_EQ((*dialog)["size"], Json::array({280.0, 200.0}));
    EXPECT_EQ((*dialog)["scale"], Json::array({1.0, 1.0}));
}

// The deal that follows an answer, in the normal or the reverse layout.
void expectDealt(const Json& dump, bool reverse) {
    EXPECT_EQ(stateOf(dump), kStatePlaying);
    EXPECT_EQ(dump["scene"]["reverse"].get<bool>(), reverse);
    Table table = readTable(dump);
    EXPECT_EQ(table.cardCount(), kDeckSize);
    EXPECT_EQ(model::joinLines(model::breaches(table, true)), "");
    for (int c = 0; c < kColumnCount; ++c) {
        const Pile& column = table.columns[c];
        ASSERT_EQ(column.size(), static_cast<size_t>(c + 1));
        if (reverse) {
            EXPECT_EQ(column.back().y, kReverseColumnY) << "column " << c;
            EXPECT_EQ(column.front().y, kReverseColumnY + 10 * c) << "column " << c;
        } else {
            EXPECT_EQ(column.front().y, kNormalColumnY) << "column " << c;
            EXPECT_EQ(column.back().y, kNormalColumnY - 10 * c) << "column " << c;
        }
    }
}

TEST_F(Starts, TheFirstStartAsksForTheLayoutAndARestartKeepsTheAnswer) {
    struct Case {
        const char* answer;
        double x;
        bool reverse;
        int settingFlag;  // -1: never written
    };
    for (const Case& c :
         {Case{"yes", kLeftButtonX, true, 72}, Case{"no", kRightButtonX, false, -1}}) {
        SCOPED_TRACE(c.answer);
        freshStore();
        auto first = start(kSeed, {}, false);
        expectDialogInsteadOfADeal(*first, kStateLayoutQuestion, kLayoutDialogTag,
                                   "frm/setting_dialog_en.png");
        // The question's text and the space around the dialog are no answer.
        first->tap(kWidth / 2, kHeight / 2 + 50);
        first->tap(kWidth / 2, kHeight / 2 + 150);
        first->wait(kDialogSeconds);
        Json waiting = first->dump();
        EXPECT_EQ(stateOf(waiting), kStateLayoutQuestion);
        EXPECT_TRUE(has(waiting["log"], "in_dialog_area"));
        EXPECT_TRUE(has(waiting["log"], "out_of_dialog_area"));
        EXPECT_EQ(storeValue(waiting, "StartUpCount"), 1);

        first->tap(c.x, kButtonY);
        first->wait(kDealSeconds);
        Json dealt = first->dump();
        expectDealt(dealt, c.reverse);
        EXPECT_EQ(storeValue(dealt, "settingFlag"), c.settingFlag);
        EXPECT_EQ(storeValue(dealt, "GameCount"), 1);
        const Json tree = first->tree();
        ASSERT_NE(messageNode(tree), nullptr);
        EXPECT_EQ(childWithTag(*messageNode(tree), kLayoutDialogTag), nullptr) << "answered";
        ASSERT_EQ(first->finish(), 0) << first->errors();

        auto second = start(kSeed, {}, false);
        second->wait(kDealSeconds);
        Json restarted = second->dump();
        // The untouched deal of the first start is carried on, in the answered layout, and
        // not counted again.
        expectDealt(restarted, c.reverse);
        EXPECT_TRUE(restarted["scene"]["resumed"].get<bool>());
        EXPECT_EQ(tableIds(restarted), tableIds(dealt));
        EXPECT_EQ(storeValue(restarted, "settingFlag"), c.settingFlag);
        EXPECT_EQ(storeValue(restarted, "StartUpCount"), 2);
        EXPECT_EQ(storeValue(restarted, "GameCount"), 1);
        EXPECT_EQ(second->finish(), 0) << second->errors();
    }
}

TEST_F(Starts, The26thStartAsksForAReviewUntilOneIsDone) {
    struct Case {
        const char* answer;
        int earlierStarts;
        double x;
        bool review;
    };
    for (const Case& c :
         {Case{"later", 50, kRightButtonX, false}, Case{"review", 25, kLeftButtonX, true}}) {
        SCOPED_TRACE(c.answer);
        freshStore();
        auto session = start(kSeed, {"StartUpCount=" + std::to_string(c.earlierStarts)}, false);
        expectDialogInsteadOfADeal(*session, kStateReviewRequest, kReviewDialogTag,
                                   "frm/review_dialog_en.png");
        session->tap(c.x, kButtonY);
        session->wait(kDealSeconds);
        Json dealt = session->dump();
        expectDealt(dealt, false);
        EXPECT_EQ(has(dealt["host"], "jumpToReview()"), c.review);
        EXPECT_EQ(storeValue(dealt, "reviewDone"), c.review ? 1 : -1);
        EXPECT_EQ(storeValue(dealt, "StartUpCount"), c.earlierStarts + 1);
        EXPECT_EQ(session->finish(), 0) << session->errors();
    }

    // The review is done (the store of the last case): the 51st start asks nothing and carries
    // the kept deal on at once.
    auto later = start(kSeed, {"StartUpCount=50"}, false);
    later->wait(kDialogSeconds);
    Json resumed = later->dump();
    EXPECT_EQ(stateOf(resumed), kStatePlaying);
    EXPECT_TRUE(resumed["scene"]["resumed"].get<bool>());
    expectDealt(resumed, false);
    EXPECT_EQ(later->finish(), 0) << later->errors();
}

}  // namespace
}  // namespace klondike::desktop::scripted
