/*
 * Runs one set of checks against two dialogs of a GameObject layer, on both screen designs. A
 * DialogKind carries pointers to the members that show and ask a dialog, and the fixtures call
 * them through std::invoke, so the shared test bodies need no branch per dialog. DialogTest covers
 * the picture, the show and hide animations and calls that overlap them; DialogHitTest maps touch
 * points to answers, log lines and the review side effects. Animations move only when the
 * OverlayStage runs frames, so a test has to pop the dialog up and advance time before it touches
 * a full-sized picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sprite.h"
#include "engine/store.h"
#include "game/app/game_manager.h"
#include "game/overlays/game_object.h"
#include "overlay_fixture.h"

namespace klondike {
namespace {

using testing::Design;
using testing::OverlayStage;

// One of the two dialogs: how to show it, how to ask it, and what it looks like.
struct DialogKind {
    const char* name;
    // True shows the dialog, false starts its hide animation.
    bool (GameObject::*popUp)(bool);
    // A result other than 0 also starts the hide, so asking a dialog can change its state.
    int8_t (GameObject::*run)(engine::Touch*);
    // Child tag of the dialog's sprite in the layer. The two dialogs use different tags, so a
    // lookup by tag tells them apart.
    int tag;
    const char* japanesePicture;
    const char* englishPicture;
    float width;  // design units of the test picture
    float height;
    const char* leftLog;
    const char* rightLog;
};

// The 560 x 360 pixel test picture is 280 x 180 design units, hence the division by 2.
const DialogKind kSetting{"Setting",
                          &GameObject::popUpSettingDialog,
                          &GameObject::runSettingDialog,
                          101,
                          "frm/setting_dialog.png",
                          "frm/setting_dialog_en.png",
                          testing::kSettingDialogPixelsW / 2.f,
                          testing::kSettingDialogPixelsH / 2.f,
                          "dialog_button_yes",
                          "dialog_button_no"};
// 600 x 400 pixels give 300 x 200 design units. The sizes differ from the setting dialog's, so a
// hit area hard-wired to one dialog would fail for the other.
const DialogKind kReview{"Review",
                         &GameObject::popUpReviewDialog,
                         &GameObject::runReviewDialog,
                         100,
                         "frm/review_dialog.png",
                         "frm/review_dialog_en.png",
                         testing::kReviewDialogPixelsW / 2.f,
                         testing::kReviewDialogPixelsH / 2.f,
                         "dialog_button_jump_to_review",
                         "dialog_button_after"};
const DialogKind kDialogs[] = {kSetting, kReview};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const DialogKind& c, std::ostream* out) {
    *out << c.name;
}

// Gives names such as "Setting_tall". GoogleTest needs them unique within the suite, so both the
// dialog and the design go in.
std::string dialogCaseName(const ::testing::TestParamInfo<std::tuple<DialogKind, Design>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

class DialogTest : public ::testing::TestWithParam<std::tuple<DialogKind, Design>> {
  protected:
    // stage_ is built by its member initializer before this body runs, so the engine context and
    // the running scene exist when the layer is created.
    DialogTest() {
        layer_ = GameObject::create();
        stage_.scene()->addChild(layer_, 1);
    }

    const DialogKind& kind() const { return std::get<0>(GetParam()); }
    bool popUp(bool show) { return std::invoke(kind().popUp, layer_, show); }
    // The touch is a local that lives just for this call; x and y are design units from the bottom
    // left.
    int run(float x, float y) {
        engine::Touch touch = stage_.touchAt(x, y);
        return std::invoke(kind().run, layer_, &touch);
    }
    // Null both when no child has the tag and when that child is not a sprite.
    engine::Sprite* dialog() const {
        return dynamic_cast<engine::Sprite*>(layer_->getChildByTag(kind().tag));
    }
    // getChildByTag returns a single node, so a second dialog with the same tag would go unnoticed
    // there; this counts them.
    int dialogCount() const {
        int count = 0;
        for (const auto& child : layer_->getChildren()) {
            count += child->getTag() == kind().tag ? 1 : 0;
        }
        return count;
    }

    OverlayStage stage_{std::get<1>(GetParam())};
    GameObject* layer_ = nullptr;
};

TEST_P(DialogTest, PicksThePictureOfTheDeviceLanguage) {
    for (bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        GameManager::getInstance()->setIsJapanese(japanese);
        // Drops the dialog of the previous pass, so the picture checked below comes from a pop-up
        // made in the current language.
        layer_->removeAllChildren();
        EXPECT_TRUE(popUp(true));
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->pictureName(),
                  japanese ? kind().japanesePicture : kind().englishPicture);
        EXPECT_EQ(dialog()->getContentSize(), engine::Size(kind().width, kind().height));
    }
}

TEST_P(DialogTest, PopsUpInTheMiddleAndHidesAgain) {
    EXPECT_TRUE(popUp(true));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getPosition(), engine::Vec2(stage_.w() / 2, stage_.h() / 2));
    EXPECT_FLOAT_EQ(dialog()->getScale(), 0.f);
    stage_.frames(6);  // 0.1 s of 0.25 s, eased out with rate 3
    // 6 of 15 frames is a progress of 0.4, and its cube root is about 0.737.
    EXPECT_NEAR(dialog()->getScale(), std::pow(0.4f, 1.f / 3.f), 1e-3f);
    stage_.frames(9);
    EXPECT_FLOAT_EQ(dialog()->getScale(), 1.f);
    stage_.advance(1.f);
    EXPECT_FLOAT_EQ(dialog()->getScale(), 1.f) << "a shown dialog stays";

    EXPECT_TRUE(popUp(false));
    stage_.frames(6);  // eased in with rate 3
    ASSERT_NE(dialog(), nullptr);
    // The hide runs from 1 down to 0: 1 - 0.064 = 0.936 after the same 6 frames.
    EXPECT_NEAR(dialog()->getScale(), 1.f - 0.4f * 0.4f * 0.4f, 1e-3f);
    stage_.frames(9);
    // At the end the node itself is gone from the layer, not just scaled to 0.
    EXPECT_EQ(dialog(), nullptr);
}

// The hide comes 6 frames into the 15 of the pop-up. The dialog still has to be gone 0.25 s after
// the hide call, whatever is left of the first animation.
TEST_P(DialogTest, HideDuringThePopUpTakesOver) {
    popUp(true);
    stage_.frames(6);
    popUp(false);
    stage_.advance(0.25f);
    EXPECT_EQ(dialog(), nullptr);
}

// The second show comes 5 frames into the hide. The removal at the end of that hide must not take
// the new dialog along, and the old one must not stay beside it.
TEST_P(DialogTest, ShowingAgainDuringTheHideLeavesOneDialog) {
    popUp(true);
    stage_.advance(0.25f);
    popUp(false);
    stage_.frames(5);
    popUp(true);
    EXPECT_EQ(dialogCount(), 1);
    stage_.advance(1.f);
    EXPECT_EQ(dialogCount(), 1);
    EXPECT_FLOAT_EQ(dialog()->getScale(), 1.f);
}

TEST_P(DialogTest, NoDialogShownAnswersNothingAndLogsNothing) {
    // The point lies within the area either dialog would cover, so only the missing dialog
    // explains the 0.
    EXPECT_EQ(run(stage_.w() / 2, stage_.h() / 2 - 20), 0);
    EXPECT_TRUE(stage_.takeLog().empty());
}

// Shows the dialog that is not under test and touches a point inside its picture. The run method
// of the absent dialog must return 0 and write no log line.
TEST_P(DialogTest, TheOtherDialogDoesNotAnswerForIt) {
    if (kind().tag == kSetting.tag) {
        layer_->popUpReviewDialog(true);
    } else {
        layer_->popUpSettingDialog(true);
    }
    stage_.advance(0.25f);
    EXPECT_EQ(run(stage_.w() / 2, stage_.h() / 2 - 20), 0);
    EXPECT_TRUE(stage_.takeLog().empty());
}

TEST_P(DialogTest, CanStillBeHitDuringItsHideAnimation) {
    const float w = stage_.w();
    const float h = stage_.h();
    popUp(true);
    stage_.advance(0.25f);
    ASSERT_EQ(run(w / 2 - 10, h / 2 - 10), 1);
    // Drops the left button's log line, so the next check sees only what the second touch writes.
    stage_.takeLog();

    // At scale 0.936 the half width of the setting dialog shrinks from 140 to about 131, and that
    // of the review dialog from 150 to about 140. A point 3 units inside the full left edge is
    // therefore outside by now.
    stage_.frames(6);  // the dialog is at 94 % of its size
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(run(w / 2 + 10, h / 2 - 10), 2);
    EXPECT_EQ(stage_.takeLog(), std::vector<std::string>{kind().rightLog});
    // Inside the full picture but outside the shrinking one.
    EXPECT_EQ(run(w / 2 - kind().width / 2 + 3, h / 2 - 10), 0);
    EXPECT_EQ(stage_.takeLog(), std::vector<std::string>{"out_of_dialog_area"});

    // The second answer does not start the hide again: gone 0.25 s after the first.
    stage_.frames(9);
    // 6 + 9 = 15 frames since the first answer. Had the second answer restarted the hide, the
    // dialog would last until frame 21.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(run(w / 2 - 10, h / 2 - 10), 0);
    EXPECT_TRUE(stage_.takeLog().empty());
}

// Two dialogs on two designs: each test above runs four times.
INSTANTIATE_TEST_SUITE_P(Overlays, DialogTest,
                         ::testing::Combine(::testing::ValuesIn(kDialogs),
                                            ::testing::ValuesIn(testing::kDesigns)),
                         dialogCaseName);

// --- Hit tests at the edges --------------------------------------------------------------------

// A touch relative to the screen's middle, with offsets in design units and in halves of the
// dialog picture (so that the edges follow each dialog's size).
struct HitCase {
    const char* name;
    float dx, dy;        // design units from the middle of the screen
    // Example: -1 and -1 with the setting dialog move the point 140 left and 90 down, onto the
    // bottom left corner.
    float halfW, halfH;  // multiples of the picture's half width and half height, added
    int answer;          // 0 nothing, 1 left button, 2 right button
    const char* log;     // "left", "right" or the exact line
};

// The table pins down which side owns a border. The exact middle column belongs to the left button
// and the exact middle row to the buttons. The picture's own edges count as inside, and one unit
// beyond them is outside. Touches in the upper half give no answer but still log that they hit the
// dialog.
const HitCase kHitCases[] = {
    {"ExactMiddleIsLeftButton", 0, 0, 0, 0, 1, "left"},
    {"MiddleColumnOnButtonRow", 0, -30, 0, 0, 1, "left"},
    {"JustRightOfMiddle", 0.5f, -30, 0, 0, 2, "right"},
    {"MiddleRowRightSide", 60, 0, 0, 0, 2, "right"},
    {"BottomLeftCorner", 0, 0, -1, -1, 1, "left"},
    {"BottomRightCorner", 0, 0, 1, -1, 2, "right"},
    {"JustAboveMiddle", -60, 0.5f, 0, 0, 0, "in_dialog_area"},
    {"TopEdge", 60, 0, 0, 1, 0, "in_dialog_area"},
    {"LeftOfPicture", -1, -20, -1, 0, 0, "out_of_dialog_area"},
    {"RightOfPicture", 1, -20, 1, 0, 0, "out_of_dialog_area"},
    {"BelowPicture", -30, -1, 0, -1, 0, "out_of_dialog_area"},
    {"AbovePicture", 30, 1, 0, 1, 0, "out_of_dialog_area"},
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogHitTest : public ::testing::TestWithParam<std::tuple<HitCase, DialogKind, Design>> {
  protected:
    DialogHitTest() {
        layer_ = GameObject::create();
        stage_.scene()->addChild(layer_, 1);
    }
    const HitCase& hit() const { return std::get<0>(GetParam()); }
    const DialogKind& kind() const { return std::get<1>(GetParam()); }

    OverlayStage stage_{std::get<2>(GetParam())};
    GameObject* layer_ = nullptr;
};

TEST_P(DialogHitTest, AnswersByTheScreensHalves) {
    std::invoke(kind().popUp, layer_, true);
    // The pop-up has to finish first: at a smaller scale the corner and edge cases would fall
    // outside the picture.
    stage_.advance(0.25f);
    // Example: BottomLeftCorner on the tall design with the setting dialog gives x = 160 - 140 =
    // 20 and y = 284 - 90 = 194.
    const float x = stage_.w() / 2 + hit().dx + hit().halfW * kind().width / 2;
    const float y = stage_.h() / 2 + hit().dy + hit().halfH * kind().height / 2;
    SCOPED_TRACE("touch at (" + std::to_string(x) + ", " + std::to_string(y) + ")");

    engine::Touch touch = stage_.touchAt(x, y);
    EXPECT_EQ(std::invoke(kind().run, layer_, &touch), hit().answer);

    // The table entry is turned into a std::string because == on two char pointers would compare
    // addresses, not text.
    const std::string log = std::string(hit().log) == "left"    ? kind().leftLog
                            : std::string(hit().log) == "right" ? kind().rightLog
                                                                : hit().log;
    // Exactly one line is expected since the stage was built, so popping up must not log anything
    // either.
    EXPECT_EQ(stage_.takeLog(), std::vector<std::string>{log});

    ASSERT_NE(layer_->getChildByTag(kind().tag), nullptr) << "the dialog exists until it is hidden";
    // As long as a complete hide, so a dialog that was answered has had time to go.
    stage_.advance(0.25f);
    if (hit().answer == 0) {
        ASSERT_NE(layer_->getChildByTag(kind().tag), nullptr) << "no answer keeps the dialog";
        EXPECT_FLOAT_EQ(layer_->getChildByTag(kind().tag)->getScale(), 1.f);
    } else {
        EXPECT_EQ(layer_->getChildByTag(kind().tag), nullptr) << "an answer hides the dialog";
    }

    // Only the review button opens the review page.
    const bool reviewed = kind().tag == kReview.tag && hit().answer == 1;
    EXPECT_EQ(stage_.context().store().getBool("reviewDone", false), reviewed);
    const std::vector<std::string> hostCalls = stage_.context().hostCalls().take();
    // Counts this one call instead of comparing the whole list, so other host calls do not matter
    // here.
    EXPECT_EQ(std::count(hostCalls.begin(), hostCalls.end(), "jumpToReview()"), reviewed ? 1 : 0);
}

// 12 hit cases, 2 dialogs and 2 designs make 48 tests.
INSTANTIATE_TEST_SUITE_P(
    Overlays, DialogHitTest,
    ::testing::Combine(::testing::ValuesIn(kHitCases), ::testing::ValuesIn(kDialogs),
                       ::testing::ValuesIn(testing::kDesigns)),
    [](const ::testing::TestParamInfo<std::tuple<HitCase, DialogKind, Design>>& info) {
        // Builds names such as "Setting_TopEdge_tall". dialogCaseName does not fit here because
        // its tuple has no HitCase.
        return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name +
               "_" + std::get<2>(info.param).name;
    });

}  // namespace
}  // namespace klondike
