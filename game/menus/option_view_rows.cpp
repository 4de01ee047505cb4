#include <algorithm>
#include <array>

#include "engine/check_box.h"
#include "engine/context.h"
#include "engine/label.h"
#include "engine/store.h"
#include "game/app/design.h"
#include "game/app/game_manager.h"
#include "game/app/option_switches.h"
#include "game/app/settings_keys.h"
#include "game/menus/option_view_scene.h"
#include "game/menus/title_bar.h"

namespace klondike {

namespace {

struct RowTexts {
    const char* title;
    const char* explanation;
};

struct OptionRow {
    RowTexts english;
    RowTexts japanese;
};

// Top to bottom. Rows 0 to 4 switch bits 2 to 6 of the option switches (box checked: bit clear),
// rows 5 and 6 bits 0 and 1 of the sound setting (box checked: bit set), row 7 the winnable-deals
// option (its own key).
constexpr std::array<OptionRow, OptionViewScene::kRowCount> kRows = {{
    {{"Reverse Mode", "Check to place cards at lower side"},
     {"リバースタイプ", "カードを画面下部に配置します"}},
    {{"Left Handed", "Check to arrange layout of stock"},
     {"山札の左配置", "山札を左側に配置します"}},
    {{"Draw 3", "Check to draw three cards"},
     {"３枚めくり", "チェックを外すと１枚めくりになります"}},
    {{"Show Time/Score", "Check to show time and score"},
     {"パラメータ表示", "時間・スコアなどを表示します"}},
    {{"Winning Ratio", "Check to show winning ratio"}, {"勝率表示", "クリア時に勝率を表示します"}},
    {{"BGM", "Chect to turn BGM on"}, {"BGM", "チェックを入れるとBGMがONになります"}},
    {{"SoundEffect", "Check to turn SoundEffect on"},
     {"効果音", "チェックを入れると効果音がONになります"}},
    {{"Winnable Deals", "Check to deal only winnable games"},
     {"勝てるゲームのみ", "解けるゲームだけを配ります"}},
}};

// Rows below this index are option switches, then come the two sound switches and the
// winnable-deals option.
constexpr int kFirstSoundRow = OptionSwitches::kCount;
constexpr int kWinnableRow = kFirstSoundRow + 2;

// Row geometry (design units): the rows start kRowsTopDrop below the top; row j is centred at
// (h - kRowsTopDrop) - (j + 0.5) x spacing.
constexpr float kRowsTopDrop = 40.f;
constexpr float kRowSpacingShort = 56.f;  // the 320 x 480 design (bgType 2)
constexpr float kRowSpacingTall = 68.f;
// How far a row's explanation reaches below the row's centre (its drop and half its line), and
// the white kept under the last one.
constexpr float kRowReachBelow = 34.f;
constexpr float kBottomMargin = 6.f;
constexpr float kCheckBoxScale = 0.4f;
constexpr float kTitleFontSize = 21.f;
constexpr float kExplanationFontSize = 15.f;
constexpr float kExplanationDrop = 25.f;
constexpr engine::Color3 kTitleColour{0, 0, 0};
constexpr engine::Color3 kExplanationColour{50, 50, 50};

constexpr char kBoxPicture[] = "bt/check_box.png";
constexpr char kBoxSelectedPicture[] = "bt/box_checked.png";
constexpr char kCheckPicture[] = "bt/check.png";

}  // namespace

float OptionViewScene::rowSpacing(float h, int bgType) {
    const float usual = bgType == design::kShortBackground ? kRowSpacingShort : kRowSpacingTall;
    // On a squat screen (3:4, 2:3 at the tall design) the usual pitch would put the last rows
    // below the bottom edge: the rows close up just enough for the last explanation to show.
    const float fits = (h - kRowsTopDrop - kRowReachBelow - kBottomMargin) /
                       (static_cast<float>(kRowCount) - 0.5f);
    return std::min(usual, fits);
}

void OptionViewScene::setCheckBox() {
    const engine::Size visible = engine::ctx().visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const float spacing = rowSpacing(h, GameManager::getInstance()->getBgType());
    engine::Store& store = engine::ctx().store();
    const int flags = store.getInteger(settings::kSettingFlag, settings::kSettingFlagDefault);
    const int sound = store.getInteger(settings::kSoundSetting, settings::kSoundSettingDefault);

    for (int j = 0; j < kRowCount; ++j) {
        const RowTexts& texts = isJapanese ? kRows[j].japanese : kRows[j].english;
        const float y = (h - kRowsTopDrop) - (static_cast<float>(j) + 0.5f) * spacing;

        // The disabled look uses the same box and mark.
        engine::CheckBox* box = engine::CheckBox::create(kBoxPicture, kBoxSelectedPicture,
                                                         kCheckPicture, kBoxPicture, kCheckPicture);
        box->setPosition(w * 7 / 8, y);
        box->setScale(kCheckBoxScale);
        box->setTag(kCheckBoxTag + j);
        const auto index = static_cast<signed char>(j);
        box->addEventListener([this, index](engine::CheckBox*, bool selected) {
            runCheckBoxPressed(index, selected);
        });
        bool checked = false;
        if (j < kFirstSoundRow) {
            checked = OptionSwitches::isOn(flags, j);
        } else if (j < kWinnableRow) {
            checked = settings::hasBit(sound, j - kFirstSoundRow);
        } else {
            checked = store.getBool(settings::kWinnableDeals, settings::kWinnableDealsDefault);
        }
        box->setSelected(checked);
        addChild(box);

        engine::Label* title = engine::Label::create(texts.title, title_bar::kFont, kTitleFontSize);
        title->setColor(kTitleColour);
        title->setPosition(w / 2, y);
        addChild(title);

        engine::Label* explanation =
            engine::Label::create(texts.explanation, title_bar::kFont, kExplanationFontSize);
        explanation->setColor(kExplanationColour);
        explanation->setPosition(w / 2, y - kExplanationDrop);
        addChild(explanation);
    }
}

void OptionViewScene::runCheckBoxPressed(signed char index, bool checked) {
    GameManager* manager = GameManager::getInstance();
    if (index >= 0 && index < kFirstSoundRow) {
        // A checked box switches its option on, which clears its bit.
        manager->saveSettingFlag(static_cast<signed char>(OptionSwitches::bitOf(index)), !checked);
    } else if (index == kFirstSoundRow + settings::kSoundBitMusic) {
        manager->saveSoundSetting(true, checked);
    } else if (index == kFirstSoundRow + settings::kSoundBitEffects) {
        manager->saveSoundSetting(false, checked);
    } else if (index == kWinnableRow) {
        manager->saveWinnableDeals(checked);
    }
}

}  // namespace klondike
