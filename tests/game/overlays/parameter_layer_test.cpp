/*
 * Tests the two groups of nodes a ParameterLayer shows: the panel texts for time, score and moves
 * with tags 1 to 3, and the records table with values in tags 4 to 6 and captions in tags 7 to 9.
 * Both groups are children of the same layer, so many tests put one away and check by tag that the
 * other stays. Rendering adds the nodes at once, while fades, delays and the removal after a fade
 * need frames from the OverlayStage.
 */
#include "game/overlays/parameter_layer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/action.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "overlay_fixture.h"

namespace klondike {
namespace {

using testing::Design;
using testing::OverlayStage;

constexpr const char* kFont = "HiraKakuProN-W6";

// Tags of the children, in order.
std::set<int> tagsOf(const engine::Node* node) {
    // Two children with the same tag count once here, so tests that care about leftovers also
    // check getChildrenCount.
    std::set<int> tags;
    for (const auto& child : node->getChildren()) {
        tags.insert(child->getTag());
    }
    return tags;
}

// Null when the tag is missing or belongs to something other than a label.
engine::Label* labelAt(const engine::Node* layer, int tag) {
    return dynamic_cast<engine::Label*>(layer->getChildByTag(tag));
}

engine::Sprite* spriteAt(const engine::Node* layer, int tag) {
    return dynamic_cast<engine::Sprite*>(layer->getChildByTag(tag));
}

class PanelTest : public ::testing::TestWithParam<Design> {
  protected:
    // The layer has to join the running scene, because its fades and delayed steps advance with
    // the stage's frames.
    PanelTest() {
        layer_ = ParameterLayer::create();
        stage_.scene()->addChild(layer_, 1);
    }

    OverlayStage stage_{GetParam()};
    ParameterLayer* layer_ = nullptr;
};

// --- Panel texts ------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    // 1 is the time, 2 the score, and the table's other kinds, 3 and 9, show the moves.
    int kind;
    // Seconds when the kind is the time, otherwise the plain number to show.
    int value;
    bool japanese;
    const char* text;
    // Equal to the kind for 1 to 3; kind 9 shares tag 3 with the moves.
    int tag;
    // 1, 3 and 5 sixths are the middles of three equal columns: about 53, 160 and 267 on a width
    // of 320.
    float xSixths;  // x position in sixths of the width
};

// Times are minutes and two-digit seconds: 125 = 2 * 60 + 5 gives 2:05. Minutes do not roll over
// into hours, so 3600 gives 60:00.
const TextCase kTextCases[] = {
    {"TimeEnglish", 1, 125, false, "Time 2:05", 1, 1.f},
    {"TimeJapanese", 1, 125, true, "時間 2:05", 1, 1.f},
    {"TimeAnHourStaysInMinutes", 1, 3600, false, "Time 60:00", 1, 1.f},
    {"TimeZero", 1, 0, false, "Time 0:00", 1, 1.f},
    {"ScoreEnglish", 2, 820, false, "Score 820", 2, 3.f},
    {"ScoreJapanese", 2, 820, true, "スコア 820", 2, 3.f},
    {"MovesEnglish", 3, 42, false, "Move 42", 3, 5.f},
    {"MovesJapanese", 3, 42, true, "移動 42", 3, 5.f},
    {"AnyOtherKindIsMoves", 9, 7, false, "Move 7", 3, 5.f},
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class PanelTextTest : public ::testing::TestWithParam<std::tuple<TextCase, Design>> {
  protected:
    OverlayStage stage_{std::get<1>(GetParam())};
};

TEST_P(PanelTextTest, ShowsTheFormattedTextAtItsPlace) {
    const TextCase& c = std::get<0>(GetParam());
    auto* layer = ParameterLayer::create();
    stage_.scene()->addChild(layer, 1);
    // The language is set before rendering because the text is put together in renderParam.
    layer->setIsJapanese(c.japanese);

    EXPECT_TRUE(layer->renderParam(c.kind, c.value, 0, true));

    ASSERT_EQ(layer->getChildrenCount(), 1u);
    engine::Label* label = labelAt(layer, c.tag);
    ASSERT_NE(label, nullptr) << "no label with tag " << c.tag;
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getFontName(), kFont);
    EXPECT_FLOAT_EQ(label->getFontSize(), 16.f);
    EXPECT_EQ(label->getColor(), (engine::Color3{255, 255, 255}));
    EXPECT_FLOAT_EQ(label->getPositionX(), stage_.w() * c.xSixths / 6.f);
    EXPECT_FLOAT_EQ(label->getPositionY(), stage_.h() - 66.f);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u) << "the panel text is not animated";
}

// 9 texts on 2 designs make 18 tests.
INSTANTIATE_TEST_SUITE_P(Overlays, PanelTextTest,
                         ::testing::Combine(::testing::ValuesIn(kTextCases),
                                            ::testing::ValuesIn(testing::kDesigns)),
                         testing::caseName<TextCase>);

TEST_P(PanelTest, LayerCoversTheVisibleScreen) {
    EXPECT_EQ(layer_->getContentSize(), engine::Size(stage_.w(), stage_.h()));
    EXPECT_FALSE(layer_->getIsShortSize());
    EXPECT_FALSE(layer_->getIsJapanese());
    layer_->setIsShortSize(true);
    layer_->setIsJapanese(true);
    EXPECT_TRUE(layer_->getIsShortSize());
    EXPECT_TRUE(layer_->getIsJapanese());
}

// updateParam only replaces a text that is already there. With none it returns false, and the
// extra frame shows that nothing turns up later either.
TEST_P(PanelTest, UpdateWithoutAnEarlierTextShowsNothing) {
    EXPECT_FALSE(layer_->updateParam(2, 40, 0, true));
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    stage_.frames(1);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_P(PanelTest, UpdateReplacesOnlyItsOwnText) {
    layer_->renderParam(1, 0, 0, true);
    layer_->renderParam(2, 0, 0, true);
    // The third argument, 5 here, does not appear in the text: the label still reads "Move 0"
    // below.
    layer_->renderParam(3, 0, 5, true);

    EXPECT_TRUE(layer_->updateParam(2, 40, 0, true));
    // 61 s is 1:01, which also checks the leading zero of the seconds after an update.
    EXPECT_TRUE(layer_->updateParam(1, 61, 0, true));

    EXPECT_EQ(layer_->getChildrenCount(), 3u) << "the old texts are removed at once";
    EXPECT_EQ(labelAt(layer_, 1)->getString(), "Time 1:01");
    EXPECT_EQ(labelAt(layer_, 2)->getString(), "Score 40");
    EXPECT_EQ(labelAt(layer_, 3)->getString(), "Move 0");
}

TEST_P(PanelTest, EraseFadesThePanelOutAndLeavesTheRecords) {
    for (int kind = 1; kind <= 3; ++kind) {
        layer_->renderParam(kind, 10, 0, true);
    }
    const int values[3] = {75, 820, 33};
    const bool marks[3] = {false, false, false};
    // The panel starts to fade before the records are added, so the removal at the end of the fade
    // must pick the panel's tags and not clear the whole layer.
    layer_->eraseParam(true);
    layer_->renderRecord(values, marks, false);

    // 12 of the 15 frames of the fade: the texts are fainter but still children of the layer.
    stage_.advance(0.2f);
    for (int tag = 1; tag <= 3; ++tag) {
        ASSERT_NE(layer_->getChildByTag(tag), nullptr) << "tag " << tag << " left too early";
        EXPECT_LT(layer_->getChildByTag(tag)->getOpacity(), 255) << "tag " << tag;
    }
    stage_.advance(0.05f);
    // The six record nodes are already present here, though still invisible, since their own
    // fade-in waits a full second.
    EXPECT_EQ(tagsOf(layer_), (std::set<int>{4, 5, 6, 7, 8, 9}));
}

TEST_P(PanelTest, EraseWithoutPanelDoesNothing) {
    layer_->eraseParam(true);
    stage_.advance(0.3f);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_P(PanelTest, ResetRemovesEverythingAtOnceOnlyWhenAsked) {
    layer_->renderParam(1, 10, 0, true);
    const int values[3] = {75, 820, 33};
    const bool marks[3] = {true, true, true};
    layer_->renderRecord(values, marks, false);

    layer_->reset(false);
    // One panel text, three values and three captions; reset(false) leaves all seven.
    EXPECT_EQ(layer_->getChildrenCount(), 7u);
    layer_->reset(true);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

// --- Records table -----------------------------------------------------------------------------

struct RecordCase {
    const char* name;
    // Time in seconds, score and ratio in percent, in row order.
    int values[3];
    // A marked row uses another cut of the caption picture.
    bool marks[3];
    // Leaves out the third row, so its text is null and its captionY is not read.
    bool hideRatio;
    const char* texts[3];
    // An unmarked caption starts at 64 * row and a marked one 32 lower: row 2 gives 128 or 160.
    // The last cut ends at 192, the height of the 384 pixel test picture in design units.
    float captionY[3];  // top of each caption's cut in the picture
};

// TwoRowsScoreMarked also marks the hidden ratio row, to show that a mark does not bring the row
// back.
const RecordCase kRecordCases[] = {
    {"TimeAndRatioMarked",
     {75, 820, 33},
     {true, false, true},
     false,
     {"1:15", "820", "33%"},
     {32, 64, 160}},
    {"NoMarks", {3600, 0, 100}, {false, false, false}, false, {"60:00", "0", "100%"}, {0, 64, 128}},
    {"AllMarked",
     {59, 1500, 60},
     {true, true, true},
     false,
     {"0:59", "1500", "60%"},
     {32, 96, 160}},
    {"TwoRowsScoreMarked",
     {125, 4000, 33},
     {false, true, true},
     true,
     {"2:05", "4000", nullptr},
     {0, 96, 0}},
    {"TwoRowsNoMarks",
     {75, 820, 33},
     {false, false, false},
     true,
     {"1:15", "820", nullptr},
     {0, 64, 0}},
};

void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordTest : public ::testing::TestWithParam<std::tuple<RecordCase, Design>> {
  protected:
    RecordTest() {
        layer_ = ParameterLayer::create();
        stage_.scene()->addChild(layer_, 1);
    }

    OverlayStage stage_{std::get<1>(GetParam())};
    ParameterLayer* layer_ = nullptr;
};

TEST_P(RecordTest, CutsTheCaptionsAndFormatsTheValues) {
    const RecordCase& c = std::get<0>(GetParam());
    layer_->renderRecord(c.values, c.marks, c.hideRatio);

    const int rows = c.hideRatio ? 2 : 3;
    std::set<int> expectedTags;
    for (int row = 0; row < rows; ++row) {
        expectedTags.insert(4 + row);
        expectedTags.insert(7 + row);
    }
    // Comparing the whole set also catches nodes of a third row that should not exist.
    ASSERT_EQ(tagsOf(layer_), expectedTags);

    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // On the tall design the rows sit at 274, 234 and 194: half of 568, less 10, then 40 lower
        // per row.
        const float y = stage_.h() / 2.f - 40.f * static_cast<float>(row) - 10.f;

        engine::Sprite* caption = spriteAt(layer_, 7 + row);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->pictureName(), "str/clear_text.png");
        EXPECT_EQ(caption->getTextureRect(), engine::Rect(0.f, c.captionY[row], 210.f, 32.f));
        EXPECT_EQ(caption->getContentSize(), engine::Size(210.f, 32.f));
        EXPECT_FLOAT_EQ(caption->getPositionX(), stage_.w() / 4.f + 40.f);
        EXPECT_FLOAT_EQ(caption->getPositionY(), y);
        EXPECT_FLOAT_EQ(caption->getScale(), 0.8f);
        // The nodes are created at once but start transparent; the fade-in comes later.
        EXPECT_EQ(caption->getOpacity(), 0);

        engine::Label* value = labelAt(layer_, 4 + row);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getString(), c.texts[row]);
        EXPECT_EQ(value->getFontName(), kFont);
        EXPECT_FLOAT_EQ(value->getFontSize(), 18.f);
        EXPECT_EQ(value->getColor(), (engine::Color3{255, 255, 255}));
        EXPECT_FLOAT_EQ(value->getPositionX(), stage_.w() * 3.f / 4.f + 10.f);
        EXPECT_FLOAT_EQ(value->getPositionY(), y);
        EXPECT_EQ(value->getOpacity(), 0);
    }
}

// 5 tables on 2 designs make 10 tests.
INSTANTIATE_TEST_SUITE_P(Overlays, RecordTest,
                         ::testing::Combine(::testing::ValuesIn(kRecordCases),
                                            ::testing::ValuesIn(testing::kDesigns)),
                         testing::caseName<RecordCase>);

TEST_P(PanelTest, RecordsShowAfterASecondAndFadeInOverHalfASecond) {
    const int values[3] = {75, 820, 33};
    const bool marks[3] = {true, false, true};
    layer_->renderRecord(values, marks, false);

    // 57 frames, 3 short of the one-second delay.
    stage_.advance(0.95f);
    for (int tag = 4; tag <= 9; ++tag) {
        EXPECT_EQ(layer_->getChildByTag(tag)->getOpacity(), 0) << "tag " << tag;
    }
    // Now 75 frames in, 15 of them in the 30-frame fade. One frame changes the opacity by 255 / 30
    // = 8.5, so the tolerance of 8 allows for less than one frame of drift.
    stage_.advance(0.3f);  // half way through the fade-in
    for (int tag = 4; tag <= 9; ++tag) {
        EXPECT_NEAR(layer_->getChildByTag(tag)->getOpacity(), 127, 8) << "tag " << tag;
    }
    stage_.advance(0.25f);
    for (int tag = 4; tag <= 9; ++tag) {
        EXPECT_EQ(layer_->getChildByTag(tag)->getOpacity(), 255) << "tag " << tag;
    }
}

TEST_P(PanelTest, PutAwayRemovesAllSixRecordsAfterTheirFade) {
    const int values[3] = {75, 820, 33};
    const bool marks[3] = {false, false, false};
    layer_->renderParam(1, 75, 0, true);  // not part of the records
    layer_->renderRecord(values, marks, false);
    // Delay and fade-in together last 1.5 s, so the records are fully opaque when they are put
    // away.
    stage_.advance(1.5f);

    EXPECT_TRUE(layer_->putAwayRecord());
    stage_.advance(0.2f);
    // The nodes stay in the layer until their 0.25 s fade ends, and 12 frames are not enough for
    // that.
    EXPECT_EQ(tagsOf(layer_), (std::set<int>{1, 4, 5, 6, 7, 8, 9}));
    EXPECT_LT(layer_->getChildByTag(4)->getOpacity(), 255);
    stage_.advance(0.05f);
    EXPECT_EQ(tagsOf(layer_), (std::set<int>{1}));
}

TEST_P(PanelTest, PutAwayRightAfterATwoRowTableRemovesTheFourThatExist) {
    const int values[3] = {75, 820, 33};
    const bool marks[3] = {true, true, true};
    layer_->renderRecord(values, marks, true);
    // Called while the fade-in is still waiting, and with tags 6 and 9 never created: the missing
    // nodes must not stop the other four from being removed.
    EXPECT_TRUE(layer_->putAwayRecord());
    stage_.advance(0.25f);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    stage_.advance(1.5f);  // the pending fade-in must not bring anything back
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_P(PanelTest, PutAwayWithoutRecordsDoesNothing) {
    layer_->renderParam(2, 5, 0, true);
    // Returns true even with no records to remove, unlike updateParam, which reports a missing
    // text with false.
    EXPECT_TRUE(layer_->putAwayRecord());
    stage_.advance(0.3f);
    EXPECT_EQ(tagsOf(layer_), (std::set<int>{2}));
}

INSTANTIATE_TEST_SUITE_P(Overlays, PanelTest, ::testing::ValuesIn(testing::kDesigns),
                         testing::designName);

}  // namespace
}  // namespace klondike
