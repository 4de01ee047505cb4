/*
 * Checks the options screen through play: what it shows, where its rows lie, and what a tap writes
 * to disk. A test starts a game, opens the screen, and compares box states, labels, pictures,
 * audio, the log or the persisted entries. The row number ties these together: it picks the check
 * box by tag, the pair of labels, and the place in BoxStates. Five rows share the bits of
 * settingFlag, two share SoundSetting, and the last has a key of its own. Parameterised suites
 * repeat the same checks over designs, screen shapes, stored values, rows and languages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/check_box.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "game/app/game_manager.h"
#include "game/menus/option_view_scene.h"
#include "menu_fixture.h"

namespace klondike::testing {
namespace {

constexpr int kRows = OptionViewScene::kRowCount;
using BoxStates = std::array<bool, kRows>;

// "Reverse:off Left:off Draw3:on ..." for failure messages.
std::string describe(const BoxStates& states) {
    // In row order. A row added to the scene needs a name here too, because a missing entry would
    // be a null pointer and must not be appended to a string.
    static const char* const kNames[kRows] = {"Reverse", "Left",  "Draw3",   "Param",
                                              "Ratio",   "Music", "Effects", "Winnable"};
    std::string out;
    for (int j = 0; j < kRows; ++j) {
        out += std::string(j ? " " : "") + kNames[j] + (states[j] ? ":on" : ":off");
    }
    return out;
}

// Finds the parts of the open options screen afresh on each call, so no pointer is kept from a
// screen that has since closed. The helpers other than options() dereference its result, so the
// screen must be the running scene when they are used.
class OptionViewTest : public MenuTest {
  protected:
    OptionViewScene* options() { return screen<OptionViewScene>(); }
    engine::CheckBox* box(int row) {
        // The tags of the boxes run upwards from kCheckBoxTag, one per row. The result is null if
        // no child has the tag or the child is not a check box.
        return dynamic_cast<engine::CheckBox*>(
            options()->getChildByTag(OptionViewScene::kCheckBoxTag + row));
    }
    BoxStates shown() {
        BoxStates states{};
        for (int j = 0; j < kRows; ++j) {
            states[j] = box(j)->isSelected();
        }
        return states;
    }
    // Taps wherever the box really is, so tests of behaviour do not depend on the layout numbers.
    void tapBox(int row) { tap(box(row)->getPosition()); }
    // The labels of the screen in the order they were added: title and explanation per row.
    std::vector<engine::Label*> labels() {
        std::vector<engine::Label*> found;
        // Only direct children are looked at, and the cast skips the title bar and the boxes. Row
        // j therefore has its title at index 2 * j and its explanation at 2 * j + 1.
        for (const auto& child : options()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                found.push_back(label);
            }
        }
        return found;
    }
};

class OptionViewDesignTest : public OptionViewTest, public ::testing::WithParamInterface<Design> {};

TEST_P(OptionViewDesignTest, ShowsTheDefaultSettingsWithoutStoringAnything) {
    start(GetParam());
    openOptions();
    ASSERT_NE(options(), nullptr);
    // These are the states of settingFlag 76 and SoundSetting 0, the values that apply when
    // nothing is stored.
    const BoxStates expected = {false, false, true, true, false, false, false, false};
    EXPECT_EQ(shown(), expected) << describe(shown());
    // The initial states are set without firing the boxes' listeners.
    EXPECT_EQ(persisted(), Entries{});
    EXPECT_EQ(takeLog(), Strings{});
}

TEST_P(OptionViewDesignTest, LaysTheRowsOutBySpacingOfTheBackgroundType) {
    const Design& design = GetParam();
    start(design);
    openOptions();
    // The usual pitch, closed up so that the eighth row's explanation ends 6 units above the
    // bottom edge: (h - 40 at the top - 34 of the last row's reach - 6) / 7.5 pitches.
    const float spacing = std::min(design.bgType == 2 ? 56.f : 68.f, (h() - 80.f) / 7.5f);
    // The first row's centre lies half a pitch under the 40 units kept at the top. Tall: min(68,
    // 488 / 7.5) gives a pitch of about 65.07 and a first row at about 495.47. Short: min(56, 400
    // / 7.5) gives about 53.33 and about 413.33.
    const float firstRow = h() - 40.f - spacing / 2;
    const std::vector<engine::Label*> texts = labels();
    // Fatal on purpose: the loop indexes the labels up to 2 * kRows - 1.
    ASSERT_EQ(texts.size(), 2u * kRows);
    for (int j = 0; j < kRows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        const float y = firstRow - static_cast<float>(j) * spacing;
        engine::CheckBox* checkBox = box(j);
        ASSERT_NE(checkBox, nullptr);
        EXPECT_FLOAT_EQ(checkBox->getPositionX(), 280.f);
        // The heights come from divisions such as 488 / 7.5 that floats cannot hold exactly, hence
        // a tolerance instead of an exact match.
        EXPECT_NEAR(checkBox->getPositionY(), y, 1e-3f);
        EXPECT_FLOAT_EQ(checkBox->getScale(), 0.4f);

        engine::Label* title = texts[2 * j];
        EXPECT_FLOAT_EQ(title->getPositionX(), 160.f);
        EXPECT_NEAR(title->getPositionY(), y, 1e-3f);
        EXPECT_EQ(title->getFontName(), "HiraKakuProN-W6");
        EXPECT_FLOAT_EQ(title->getFontSize(), 21.f);
        EXPECT_EQ(title->getColor(), (engine::Color3{0, 0, 0}));

        engine::Label* explanation = texts[2 * j + 1];
        EXPECT_FLOAT_EQ(explanation->getPositionX(), 160.f);
        EXPECT_NEAR(explanation->getPositionY(), y - 25.f, 1e-3f);
        EXPECT_EQ(explanation->getFontName(), "HiraKakuProN-W6");
        EXPECT_FLOAT_EQ(explanation->getFontSize(), 15.f);
        EXPECT_EQ(explanation->getColor(), (engine::Color3{50, 50, 50}));
    }
}

TEST_P(OptionViewDesignTest, IsWhiteWithTheTitleBarAtTheTop) {
    start(GetParam());
    openOptions();
    OptionViewScene* layer = options();
    EXPECT_EQ(layer->getColor(), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getContentSize(), engine::Size(w(), h()));
    // Tag 1 belongs to the title bar, which is why it can be found without knowing its place among
    // the children.
    auto* bar = dynamic_cast<engine::Sprite*>(layer->getChildByTag(1));
    ASSERT_NE(bar, nullptr);
    // start() leaves the language flag false by default, so the English picture is expected here.
    EXPECT_EQ(bar->pictureName(), "howto/option_bar_en.png");
    EXPECT_FALSE(bar->isMissing());
    EXPECT_EQ(bar->getPosition(), engine::Vec2(160.f, h() - 20.f));
}

TEST_P(OptionViewDesignTest, BuildsTheBoxesFromTheCheckBoxPictures) {
    start(GetParam());
    openOptions();
    for (int j = 0; j < kRows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        Strings pictures;
        // The pictures are collected in child order, so the comparison below fixes their order and
        // number as well as their names.
        for (const auto& child : box(j)->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
                EXPECT_FALSE(sprite->isMissing());
                pictures.push_back(sprite->pictureName());
            }
        }
        // Box, box while selected, mark; the same box and mark for the disabled state.
        EXPECT_EQ(pictures, (Strings{"bt/check_box.png", "bt/box_checked.png", "bt/check.png",
                                     "bt/check_box.png", "bt/check.png"}));
        // The 200-pixel pictures at content scale 2 and box scale 0.4: 40 units on screen.
        EXPECT_FLOAT_EQ(box(j)->getBoundingBox().size.width, 40.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, OptionViewDesignTest, ::testing::ValuesIn(kDesigns), designName);

// Screens squatter than 9:16 that the start-up still lays out at the tall design (bgType 1):
// the usual pitch of 68 would put the last rows below the bottom edge.
struct SquatCase {
    Design design;
    float spacing;  // expected pitch, design units
};

class OptionViewSquatTest : public OptionViewTest,
                            public ::testing::WithParamInterface<SquatCase> {};

// The expected pitch is written out per case instead of being taken from the box positions. The
// first row is checked on its own, then each gap between neighbours, so an error in one row shows
// up at that row.
TEST_P(OptionViewSquatTest, EveryRowShowsAboveTheBottomEdgeAndThePitchShrinksOnlyWhenItMust) {
    const SquatCase& c = GetParam();
    start(c.design);
    openOptions();
    const std::vector<engine::Label*> texts = labels();
    ASSERT_EQ(texts.size(), 2u * kRows);
    EXPECT_NEAR(box(0)->getPositionY(), h() - 40.f - c.spacing / 2, 1e-3f) << "the first row";
    for (int j = 1; j < kRows; ++j) {
        EXPECT_NEAR(box(j - 1)->getPositionY() - box(j)->getPositionY(), c.spacing, 1e-3f)
            << "rows " << j - 1 << " and " << j;
    }
    const engine::Rect lowest = texts.back()->getBoundingBox();
    EXPECT_GE(lowest.minY(), 0.f) << "the last explanation is cut at the bottom";
    EXPECT_GE(box(kRows - 1)->getBoundingBox().minY(), 0.f) << "the last box is cut";
    // The rows still do not run into each other: a title stays above the row before's
    // explanation.
    EXPECT_LT(texts[3]->getBoundingBox().maxY(), texts[0]->getBoundingBox().minY() + c.spacing);
}

// The pitch is the smaller of the usual one and (height - 80) / 7.5. At 693.33 units there would
// be room for about 81.8, so 68 stays; 568 gives about 65.07, 480 gives 53.33 and 426.67 gives
// about 46.22. At a height of 480 both background types end at 53.33, since that is below 56 as
// well as 68.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionViewSquatTest,
    ::testing::Values(  // 1080 x 2340 pixels: 320 x 693.33, room for the usual pitch.
        SquatCase{{"nineByNineteen", 2340.f * 320.f / 1080.f, 1}, 68.f},
        SquatCase{{"nineBySixteen", 568.f, 1}, (568.f - 80.f) / 7.5f},
        SquatCase{{"twoByThreeShortDesign", 480.f, 2}, (480.f - 80.f) / 7.5f},
        // 640 x 960 pixels on an Android profile: 320 x 480 at bgType 1.
        SquatCase{{"twoByThree", 480.f, 1}, (480.f - 80.f) / 7.5f},
        // 768 x 1024 pixels: 320 x 426.67.
        SquatCase{{"threeByFour", 1024.f * 320.f / 768.f, 1},
                  (1024.f * 320.f / 768.f - 80.f) / 7.5f}),
    [](const ::testing::TestParamInfo<SquatCase>& info) { return info.param.design.name; });

// In settingFlag a set bit means the row is off: 4 for Reverse, 8 for Left, 16 for Draw3, 32 for
// Param and 64 for Ratio. SoundSetting works the other way round: 1 turns the music on and 2 the
// effects. The winnable row is false in each case because its key is not stored here.
struct StoredCase {
    const char* name;
    int settingFlag;
    int soundSetting;
    BoxStates shown;
};

class OptionViewStoredTest : public OptionViewTest,
                             public ::testing::WithParamInterface<StoredCase> {};

TEST_P(OptionViewStoredTest, ShowsTheStoredSwitches) {
    const StoredCase& c = GetParam();
    // The values must be in the store before the manager exists, so they go in through start() and
    // not afterwards.
    start(kTall, false, {{"settingFlag", c.settingFlag}, {"SoundSetting", c.soundSetting}});
    openOptions();
    EXPECT_EQ(shown(), c.shown) << "shown " << describe(shown()) << ", expected "
                                << describe(c.shown);
}

// 124 is 4 + 8 + 16 + 32 + 64, so all five switches are off, and 0 turns all five on. 72 | 16 is
// 88, or 64 + 16 + 8: bits 4 and 32 are clear, so Reverse and Param show as on. In the last case
// the added bits 1, 2 and 128 of settingFlag, and 4 and 256 of SoundSetting, belong to no row and
// change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionViewStoredTest,
    ::testing::Values(
        StoredCase{"everyOptionOn", 0, 0, {true, true, true, true, true, false, false, false}},
        StoredCase{
            "everyOptionOff", 124, 0, {false, false, false, false, false, false, false, false}},
        StoredCase{"reverseAndDrawOne",
                   72 | 16,
                   0,
                   {true, false, false, true, false, false, false, false}},
        StoredCase{"musicOnly", 76, 1, {false, false, true, true, false, true, false, false}},
        StoredCase{"effectsOnly", 76, 2, {false, false, true, true, false, false, true, false}},
        StoredCase{"bothSounds", 76, 3, {false, false, true, true, false, true, true, false}},
        StoredCase{"unusedBitsIgnored",
                   76 | 3 | 128,
                   4 | 256,
                   {false, false, true, true, false, false, false, false}}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// One row of the screen with the key it writes. The log line is compared whole, so it must carry
// the same number as afterFirstTap.
struct ToggleCase {
    const char* name;
    int row;
    const char* key;
    int afterFirstTap;  // the stored value after one tap on the row's box, from the defaults
    const char* logLine;
};

class OptionViewToggleTest : public OptionViewTest,
                             public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(OptionViewToggleTest, StoresEachTapAtOnceAndTheSecondTapUndoesIt) {
    const ToggleCase& c = GetParam();
    start(kTall);
    openOptions();
    // The value that applies before anything is stored: 76 for the packed switches, 0 for sound.
    // The second tap must bring it back.
    const int initial = std::string(c.key) == "settingFlag" ? 76 : 0;
    const bool wasSelected = box(c.row)->isSelected();

    tapBox(c.row);
    EXPECT_NE(box(c.row)->isSelected(), wasSelected);
    // Indexing the returned map with a key that was not stored yields an empty string, so a tap
    // that saved nothing fails as a mismatch.
    EXPECT_EQ(persisted()[c.key], std::to_string(c.afterFirstTap));
    EXPECT_TRUE(contains(takeLog(), c.logLine));

    tapBox(c.row);
    EXPECT_EQ(box(c.row)->isSelected(), wasSelected);
    // The second tap writes the default out as a value; the key is not removed from the store.
    EXPECT_EQ(persisted()[c.key], std::to_string(initial));
    // Only this row's key was written.
    EXPECT_EQ(persisted().size(), 1u);
    EXPECT_NE(options(), nullptr) << "a toggle does not close the screen";
}

// Each number is 76 with one bit flipped. Checking a row clears its bit: 76 - 4 = 72, 76 - 8 = 68,
// 76 - 64 = 12. Draw3 and Param start checked, so the first tap sets theirs: 76 + 16 = 92 and 76 +
// 32 = 108. The sound rows start from 0 and set 1 or 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, OptionViewToggleTest,
    ::testing::Values(ToggleCase{"reverseOn", 0, "settingFlag", 72, "save_settingFlag:72"},
                      ToggleCase{"leftHandedOn", 1, "settingFlag", 68, "save_settingFlag:68"},
                      ToggleCase{"drawThreeOff", 2, "settingFlag", 92, "save_settingFlag:92"},
                      ToggleCase{"panelOff", 3, "settingFlag", 108, "save_settingFlag:108"},
                      ToggleCase{"ratioOn", 4, "settingFlag", 12, "save_settingFlag:12"},
                      ToggleCase{"musicOn", 5, "SoundSetting", 1, "save_sound_setting:1"},
                      ToggleCase{"effectsOn", 6, "SoundSetting", 2, "save_sound_setting:2"}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.name; });

// Runs on the short design, where the rows lie closer together, while the toggle suite uses the
// tall one.
TEST_F(OptionViewTest, UncheckingDrawThreeStores92AndCheckingItAgain76) {
    start(kShort);
    openOptions();
    ASSERT_TRUE(box(2)->isSelected());
    tapBox(2);
    EXPECT_FALSE(box(2)->isSelected());
    EXPECT_EQ(persisted()["settingFlag"], "92");
    tapBox(2);
    EXPECT_TRUE(box(2)->isSelected());
    EXPECT_EQ(persisted()["settingFlag"], "76");
}

// The winnable-deals row keeps its own key, beside the packed switches, and shows what it kept
// when the screen opens again.
TEST_F(OptionViewTest, TheWinnableDealsRowStoresItsOwnKeyAndShowsItAgain) {
    constexpr int kWinnableRow = 7;
    start(kTall);
    openOptions();
    ASSERT_FALSE(box(kWinnableRow)->isSelected()) << "off by default";
    tapBox(kWinnableRow);
    EXPECT_TRUE(box(kWinnableRow)->isSelected());
    // Comparing the whole map also proves that neither settingFlag nor SoundSetting was written
    // along the way.
    EXPECT_EQ(persisted(), (Entries{{"WinnableDeals", "true"}})) << "only its own key";
    EXPECT_TRUE(contains(takeLog(), "save_winnable_deals:1"));

    backKey();
    // Lets the closing transition run out before the screen is opened again, so that openOptions()
    // starts from a settled stage.
    advance(1.f);
    openOptions();
    ASSERT_NE(options(), nullptr);
    EXPECT_TRUE(box(kWinnableRow)->isSelected());
    // Only the last entry differs from the defaults, so reopening has not disturbed the other
    // rows.
    const BoxStates expected = {false, false, true, true, false, false, false, true};
    EXPECT_EQ(shown(), expected) << describe(shown());
    tapBox(kWinnableRow);
    EXPECT_FALSE(box(kWinnableRow)->isSelected());
    // Unchecking stores "false" under the key; the entry stays.
    EXPECT_EQ(persisted(), (Entries{{"WinnableDeals", "false"}}));
}

TEST_F(OptionViewTest, ChangesOnlyTheTappedBitOfAStoredValue) {
    // The stored values are 207 and 10. Both contain bits that no row uses, and a save must carry
    // them along.
    start(kTall, false, {{"settingFlag", 76 | 3 | 128}, {"SoundSetting", 2 | 8}});
    openOptions();
    tapBox(0);
    // Checking Reverse clears bit 4 only: 207 becomes 203.
    EXPECT_EQ(persisted()["settingFlag"], std::to_string(72 | 3 | 128));
    tapBox(5);
    // Checking the music sets bit 1 only: 10 becomes 11, with the effects bit 2 still set.
    EXPECT_EQ(persisted()["SoundSetting"], std::to_string(3 | 8));
}

TEST_F(OptionViewTest, CheckingMusicStartsTheGameMusicWhileTheScreenIsShown) {
    start(kTall);
    openOptions();
    // Silence is a precondition; otherwise the music found after the tap could have been playing
    // already.
    ASSERT_EQ(audio().music(), "");
    tapBox(5);
    EXPECT_EQ(persisted()["SoundSetting"], "1");
    // The music must start with the tap itself, while the options screen is still up, and not on
    // the return to the game.
    EXPECT_EQ(audio().music(), "ogg/main.ogg");
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_NE(options(), nullptr) << "the options screen is still the running scene";
    EXPECT_FALSE(stage().isInTransition());

    tapBox(5);
    EXPECT_EQ(persisted()["SoundSetting"], "0");
    EXPECT_EQ(audio().music(), "");
    // The manager's own flag has to follow the stored value, since both describe the same switch.
    EXPECT_FALSE(GameManager::getInstance()->getSoundOn());
}

TEST_F(OptionViewTest, SwitchingSoundEffectsLeavesTheMusicAlone) {
    start(kTall, false, {{"SoundSetting", 1}});
    openOptions();
    // Drops the calls made while the game started and the screen opened with music on, so the
    // check below covers the two taps alone.
    audio().takeCalls();
    // The effects bit goes on and off again, so SoundSetting runs 1, 3, 1 and the music bit is
    // kept throughout.
    tapBox(6);
    tapBox(6);
    EXPECT_EQ(audio().takeCalls(), Strings{});
    EXPECT_EQ(persisted()["SoundSetting"], "1");
}

TEST_F(OptionViewTest, AToggleThatFiresDirectlyStoresLikeATap) {
    start(kTall);
    openOptions();
    // Calls the handler with a row and its new state, without a touch. Checking the left-handed
    // row clears bit 8, 76 to 68, and unchecking sets it again.
    options()->runCheckBoxPressed(1, true);
    EXPECT_EQ(persisted()["settingFlag"], "68");
    options()->runCheckBoxPressed(1, false);
    EXPECT_EQ(persisted()["settingFlag"], "76");
    // Indexes outside the rows store nothing.
    options()->runCheckBoxPressed(kRows, true);
    // -1 and kRows are the nearest indexes on either side of the valid range 0 to kRows - 1. The
    // flag was put back to 76 first, so a stray write would show in the final comparison.
    options()->runCheckBoxPressed(-1, true);
    EXPECT_EQ(persisted(), (Entries{{"settingFlag", "76"}}));
}

TEST_F(OptionViewTest, TapsWhileTheScreenMovesInReachNoBox) {
    start(kTall);
    // Calls the manager directly because openOptions() would wait until the transition is over.
    GameManager::getInstance()->callOptionView();
    ASSERT_TRUE(stage().isInTransition());
    // Where the Draw 3 box will rest, tapped at every moment of the move-in.
    const engine::Vec2 drawThree(280.f, h() - 74.f - 2.f * 68.f);
    // Each tap runs frames of its own, which moves the transition forward and lets this loop end.
    while (stage().isInTransition()) {
        tap(drawThree);
    }
    // A single tap that got through would have left an entry in the store, so the empty store
    // rules out an even number of toggles as well.
    EXPECT_TRUE(box(2)->isSelected());
    EXPECT_EQ(persisted(), Entries{});
    // Once it has arrived, the same tap toggles the box.
    tap(drawThree);
    EXPECT_FALSE(box(2)->isSelected());
    EXPECT_EQ(persisted()["settingFlag"], "92");
}

// The pair of texts of one row, in the order in which the screen adds its labels.
struct RowText {
    const char* title;
    const char* explanation;
};

// In row order and compared character by character, so a change of wording on the screen has to be
// made here as well.
const RowText kEnglish[kRows] = {
    {"Reverse Mode", "Check to place cards at lower side"},
    {"Left Handed", "Check to arrange layout of stock"},
    {"Draw 3", "Check to draw three cards"},
    {"Show Time/Score", "Check to show time and score"},
    {"Winning Ratio", "Check to show winning ratio"},
    {"BGM", "Chect to turn BGM on"},
    {"SoundEffect", "Check to turn SoundEffect on"},
    {"Winnable Deals", "Check to deal only winnable games"},
};

// The comparison is exact here too: full-width digits such as those in the draw-three row differ
// from ASCII ones.
const RowText kJapanese[kRows] = {
    {"リバースタイプ", "カードを画面下部に配置します"},
    {"山札の左配置", "山札を左側に配置します"},
    {"３枚めくり", "チェックを外すと１枚めくりになります"},
    {"パラメータ表示", "時間・スコアなどを表示します"},
    {"勝率表示", "クリア時に勝率を表示します"},
    {"BGM", "チェックを入れるとBGMがONになります"},
    {"効果音", "チェックを入れると効果音がONになります"},
    {"勝てるゲームのみ", "解けるゲームだけを配ります"},
};

// rows points to the first entry of a table with kRows entries, because the test reads one for
// each row.
struct LanguageCase {
    const char* name;
    bool japanese;
    const RowText* rows;
    const char* bar;
};

class OptionViewLanguageTest : public OptionViewTest,
                               public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(OptionViewLanguageTest, ShowsTheTextsAndTheBarOfTheLanguage) {
    const LanguageCase& c = GetParam();
    start(kTall, c.japanese);
    openOptions();
    // The screen keeps its own language flag, which must match the one given to the manager before
    // it was opened.
    EXPECT_EQ(options()->getIsJapanese(), c.japanese);
    const std::vector<engine::Label*> texts = labels();
    ASSERT_EQ(texts.size(), 2u * kRows);
    for (int j = 0; j < kRows; ++j) {
        EXPECT_EQ(texts[2 * j]->getString(), c.rows[j].title) << "row " << j;
        EXPECT_EQ(texts[2 * j + 1]->getString(), c.rows[j].explanation) << "row " << j;
    }
    auto* bar = dynamic_cast<engine::Sprite*>(options()->getChildByTag(1));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pictureName(), c.bar);
    EXPECT_FALSE(bar->isMissing());
}

// Each language has its own bar picture, and the test also requires that picture to be found in
// the asset pack.
INSTANTIATE_TEST_SUITE_P(
    Languages, OptionViewLanguageTest,
    ::testing::Values(LanguageCase{"english", false, kEnglish, "howto/option_bar_en.png"},
                      LanguageCase{"japanese", true, kJapanese, "howto/option_bar.png"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace klondike::testing
