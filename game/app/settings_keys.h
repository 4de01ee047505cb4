#pragma once

#include <array>
#include <string_view>

// Every key the game keeps in the settings store, with the default each read names, and the bit
// layout of the two packed integers. The defaults are part of the stored format.
namespace klondike::settings {

// Option switches, packed; each of bits 2 to 6 switches its option OFF when set.
inline constexpr char kSettingFlag[] = "settingFlag";
inline constexpr int kSettingFlagDefault = 76;  // bits 2, 3 and 6 set

// Sound switches, packed (bit 0 music, bit 1 effects).
inline constexpr char kSoundSetting[] = "SoundSetting";
inline constexpr int kSoundSettingDefault = 0;

// Number of runs in which the game scene was shown.
inline constexpr char kStartUpCount[] = "StartUpCount";
inline constexpr int kStartUpCountDefault = 0;

// The player has opened the store's review page (boolean).
inline constexpr char kReviewDone[] = "reviewDone";
inline constexpr bool kReviewDoneDefault = false;

// The winnable-deals option: New Game deals only deals the solver has proven winnable (boolean).
inline constexpr char kWinnableDeals[] = "WinnableDeals";
inline constexpr bool kWinnableDealsDefault = false;

// Records: a key without "Single" belongs to draw-three mode, with "Single" to draw-one mode.
inline constexpr char kBestTime[] = "BestTime";  // seconds
inline constexpr char kSingleBestTime[] = "SingleBestTime";
inline constexpr int kBestTimeDefault = 1800;

inline constexpr char kBestScore[] = "BestScore";
inline constexpr char kSingleBestScore[] = "SingleBestScore";
inline constexpr int kBestScoreDefault = 0;

inline constexpr char kClearCount[] = "ClearCount";  // games won
inline constexpr char kSingleClearCount[] = "SingleClearCount";
inline constexpr int kClearCountDefault = 0;

inline constexpr char kGameCount[] = "GameCount";  // games dealt
inline constexpr char kSingleGameCount[] = "SingleGameCount";
inline constexpr int kGameCountDefault = 0;          // when counting games
inline constexpr int kGameCountDefaultForRatio = 1;  // when dividing by it for the win ratio

// Bits of "settingFlag" (bit numbers; set means the option is off).
inline constexpr int kFlagBitReverse = 2;     // clear: cards at the lower side of the screen
inline constexpr int kFlagBitLeftHanded = 3;  // clear: stock on the left side
inline constexpr int kFlagBitDrawOne = 4;     // clear: draw three; set: draw one
inline constexpr int kFlagBitHideParam = 5;   // clear: time, score and move panel shown
inline constexpr int kFlagBitHideRate = 6;    // clear: winning ratio shown after a win

// Bits of "SoundSetting" (bit numbers; set means on).
inline constexpr int kSoundBitMusic = 0;
inline constexpr int kSoundBitEffects = 1;

// The value of one bit as a mask.
constexpr int bitMask(int bit) {
    return 1 << bit;
}

// Whether the given bit of a packed value is set.
constexpr bool hasBit(int value, int bit) {
    return (value & bitMask(bit)) != 0;
}

// A key the game knows, as a host that writes the store from outside needs it.
struct KnownSetting {
    std::string_view name;
    bool isBoolean;    // stored with setBool/getBool; otherwise an integer
    int defaultValue;  // 0/1 for booleans; "GameCount" keys read 1 when computing the ratio
};

// All keys the game reads or writes.
inline constexpr std::array kKnownSettings = {
    KnownSetting{kSettingFlag, false, kSettingFlagDefault},
    KnownSetting{kSoundSetting, false, kSoundSettingDefault},
    KnownSetting{kStartUpCount, false, kStartUpCountDefault},
    KnownSetting{kReviewDone, true, kReviewDoneDefault ? 1 : 0},
    KnownSetting{kWinnableDeals, true, kWinnableDealsDefault ? 1 : 0},
    KnownSetting{kBestTime, false, kBestTimeDefault},
    KnownSetting{kSingleBestTime, false, kBestTimeDefault},
    KnownSetting{kBestScore, false, kBestScoreDefault},
    KnownSetting{kSingleBestScore, false, kBestScoreDefault},
    KnownSetting{kClearCount, false, kClearCountDefault},
    KnownSetting{kSingleClearCount, false, kClearCountDefault},
    KnownSetting{kGameCount, false, kGameCountDefault},
    KnownSetting{kSingleGameCount, false, kGameCountDefault},
};

// The known key of that name, or null.
constexpr const KnownSetting* findKnownSetting(std::string_view name) {
    for (const auto& setting : kKnownSettings) {
        if (setting.name == name) {
            return &setting;
        }
    }
    return nullptr;
}

}  // namespace klondike::settings
