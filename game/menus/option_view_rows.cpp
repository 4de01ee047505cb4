// The seven rows of the options screen and what toggling each one stores.
#include "engine/check_box.h"
#include "engine/context.h"
#include "engine/label.h"
#include "game/app/game_manager.h"
#include "game/app/settings_keys.h"
#include "game/menus/option_view_scene.h"

namespace klondike {

namespace {

struct RowText {
    const char* title;
    const char* explanation;
};

constexpr RowText kEnglish[OptionViewScene::kRows] = {
    {"Reverse Mode", "Check to place cards at lower side"},
    {"Left Handed", "Check to arrange layout of stock"},
    {"Draw 3", "Check to draw three cards"},
    {"Show Time/Score", "Check to show time and score"},
    {"Winning Ratio", "Check to show winning ratio"},
    {"BGM", "Chect to turn BGM on"},
    {"SoundEffect", "Check to turn SoundEffect on"},
};

constexpr RowText kJapanese[OptionViewScene::kRows] = {
    {"リバースタイプ", "カードを画面下部に配置します"},
    {"山札の左配置", "山札を左側に配置します"},
    {"３枚めくり", "チェックを外すと１枚めくりになります"},
    {"パラメータ表示", "時間・スコアなどを表示します"},
    {"勝率表示", "クリア時に勝率を表示します"},
    {"BGM", "チェックを入れるとBGMがONになります"},
    {"効果音", "チェックを入れると効果音がONになります"},
};

// Rows 0 to 4 switch options of "settingFlag" (bit row + 2, set = off); rows 5 and 6 the bits
// of "SoundSetting" (bit row - 5, set = on).
constexpr int kFirstSoundRow = 5;
constexpr int kMusicRow = 5;
constexpr int kFirstOptionBit = 2;

// Rows below the title bar: the first row's centre half a spacing below it.
constexpr float kRowsTopBelowTop = 40.f;
constexpr float kShortSpacing = 56.f;  // the 320 x 480 design (background type 2)
constexpr float kSpacing = 68.f;
constexpr int kShortBgType = 2;

constexpr const char* kBoxPicture = "bt/check_box.png";
constexpr const char* kBoxSelectedPicture = "bt/box_checked.png";
constexpr const char* kCheckPicture = "bt/check.png";
constexpr float kBoxScale = 0.4f;

constexpr const char* kFont = "HiraKakuProN-W6";
constexpr float kTitleSize = 21.f;
const engine::Color3 kTitleColor{0, 0, 0};
constexpr float kExplanationSize = 15.f;
constexpr float kExplanationBelowTitle = 25.f;
const engine::Color3 kExplanationColor{50, 50, 50};

}  // namespace

void OptionViewScene::setCheckBox() {
    const RowText* texts = isJapanese ? kJapanese : kEnglish;
    GameManager* manager = GameManager::getInstance();
    const float spacing = manager->getBgType() == kShortBgType ? kShortSpacing : kSpacing;
    engine::Store& store = engine::ctx().store();
    const int flags = store.getInteger(settings::kSettingFlag, settings::kSettingFlagDefault);
    const int sound = store.getInteger(settings::kSoundSetting, settings::kSoundSettingDefault);
    const engine::Size size = engine::ctx().visibleSize();

    for (int row = 0; row < kRows; ++row) {
        const float y =
            (size.height - kRowsTopBelowTop) - (static_cast<float>(row) + 0.5f) * spacing;

        auto* box = engine::CheckBox::create(kBoxPicture, kBoxSelectedPicture, kCheckPicture,
                                             kBoxPicture, kCheckPicture);
        box->setPosition(size.width * 7.f / 8.f, y);
        box->setScale(kBoxScale);
        box->setSelected(row < kFirstSoundRow ? !settings::hasBit(flags, row + kFirstOptionBit)
                                              : settings::hasBit(sound, row - kFirstSoundRow));
        const char index = static_cast<char>(row);
        box->addEventListener([this, index](engine::CheckBox*, bool selected) {
            runCheckBoxPressed(index, selected);
        });
        addChild(box, 0, kTagFirstCheckBox + row);

        auto* title = engine::Label::create(texts[row].title, kFont, kTitleSize);
        title->setColor(kTitleColor);
        title->setPosition(size.width / 2.f, y);
        addChild(title);

        auto* explanation = engine::Label::create(texts[row].explanation, kFont, kExplanationSize);
        explanation->setColor(kExplanationColor);
        explanation->setPosition(size.width / 2.f, y - kExplanationBelowTitle);
        addChild(explanation);
    }
}

void OptionViewScene::runCheckBoxPressed(char index, bool checked) {
    GameManager* manager = GameManager::getInstance();
    if (index >= 0 && index < kFirstSoundRow) {
        // A checked box switches its option on, which clears the bit.
        manager->saveSettingFlag(static_cast<signed char>(index + kFirstOptionBit), !checked);
    } else if (index == kMusicRow) {
        manager->saveSoundSetting(true, checked);
    } else if (index == kMusicRow + 1) {
        manager->saveSoundSetting(false, checked);
    }
}

}  // namespace klondike
