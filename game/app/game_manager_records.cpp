/*
 * Keeps run, win and game counts, best results and option bits in the settings store of the
 * current engine context. No value is held here between calls: the methods go to the store each
 * time and flush what they write. The two draw modes have separate keys, picked by isThree. The
 * winning ratio divides the wins counted by saveClearRecord by the games counted by saveGameCount,
 * so a game has to be counted before its win.
 */
#include <climits>
#include <cstdint>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/app/game_manager.h"
#include "game/app/settings_keys.h"

namespace klondike {
namespace {

constexpr signed char kDefaultStartUpInterval = 15;

constexpr int kKindBestTime = 0;
constexpr int kKindBestScore = 1;
constexpr int kKindWinRatio = 2;

// Mode numbers in the game-count log lines.
constexpr int kModeThree = 3;
constexpr int kModeOne = 1;

constexpr int kRatioMin = 1;
constexpr int kRatioMax = 100;
constexpr int kRatioRoundUpAbove = 99;

// The highest bit of an int that a flag write may address.
constexpr int kHighestFlagBit = 30;

// value + 1 without overflowing a counter that has somehow reached the top.
int plusOne(int value) {
    return value == INT_MAX ? value : value + 1;
}

engine::Store& store() {
    return engine::ctx().store();
}

}  // namespace

std::int32_t GameManager::countStartUp(signed char interval) {
    if (interval <= 0) {
        interval = kDefaultStartUpInterval;
    }
    const int count = store().getInteger(settings::kStartUpCount, settings::kStartUpCountDefault);
    store().setInteger(settings::kStartUpCount, plusOne(count));
    store().flush();
    // The count tested is the one from before this run: with interval 15 and 15 stored, 16 is
    // written and 15 returned, or 1 if the review is done. The test for counts below 1 is needed
    // because 0 % 15 is also 0.
    if (count < 1 || count % interval != 0) {
        return count;
    }
    return store().getBool(settings::kReviewDone, settings::kReviewDoneDefault) ? 1 : count;
}

std::int32_t GameManager::saveClearRecord(int kind, int value, bool isThree) {
    switch (kind) {
        case kKindBestTime: {
            const char* key = isThree ? settings::kBestTime : settings::kSingleBestTime;
            const int best = store().getInteger(key, settings::kBestTimeDefault);
            engine::log("save_check_h_score_type0:%d,val:%d", best, value);
            // Strictly less, so equalling the best is no new record. With nothing stored a time
            // has to beat the default of 1800 seconds.
            if (value < best) {
                store().setInteger(key, value);
                store().flush();
                return 1;
            }
            return 0;
        }
        case kKindBestScore: {
            const char* key = isThree ? settings::kBestScore : settings::kSingleBestScore;
            const int best = store().getInteger(key, settings::kBestScoreDefault);
            engine::log("save_check_h_score_type1:%d,val:%d", best, value);
            if (value > best) {
                store().setInteger(key, value);
                store().flush();
                return 1;
            }
            return 0;
        }
        case kKindWinRatio: {
            const char* winKey = isThree ? settings::kClearCount : settings::kSingleClearCount;
            const char* gameKey = isThree ? settings::kGameCount : settings::kSingleGameCount;
            const int wins = store().getInteger(winKey, settings::kClearCountDefault);
            int games = store().getInteger(gameKey, settings::kGameCountDefaultForRatio);
            store().setInteger(winKey, plusOne(wins));
            store().flush();
            // A stored 0, which resetSaveData writes for the mode not in progress, would otherwise
            // be a division by zero.
            if (games < 1) {
                games = 1;
            }
            // 64-bit so that a large count cannot overflow the percentage.
            const std::int64_t ratio = (static_cast<std::int64_t>(wins) + 1) * 100 / games;
            // The division truncates: 2 earlier wins and 7 games give 300 / 7 = 42. More wins than
            // games are capped at 100, and a first win in 300 games gives 0, which is raised to 1.
            if (ratio > kRatioRoundUpAbove) {
                return kRatioMax;
            }
            if (ratio < kRatioMin) {
                return kRatioMin;
            }
            return static_cast<std::int32_t>(ratio);
        }
        default:
            return 0;
    }
}

void GameManager::saveGameCount(bool isThree, bool takeBackOther) {
    const char* key = isThree ? settings::kGameCount : settings::kSingleGameCount;
    const int n = plusOne(store().getInteger(key, settings::kGameCountDefault));
    store().setInteger(key, n);
    store().flush();
    engine::log("save_game_count:%d_type:%d", n, isThree ? kModeThree : kModeOne);
    if (!takeBackOther) {
        return;
    }
    const char* otherKey = isThree ? settings::kSingleGameCount : settings::kGameCount;
    const int m = store().getInteger(otherKey, settings::kGameCountDefault);
    // Keeps the other mode's count from going below 0. With draw three at 4 and draw one at 3, a
    // draw-three deal that takes one back leaves 5 and 2.
    if (m > 0) {
        store().setInteger(otherKey, m - 1);
        store().flush();
    }
    // Logged with m - 1 even when nothing was taken back (then -1 for an empty count).
    engine::log("del_game_count:%d_type:%d", m == INT_MIN ? m : m - 1,
                isThree ? kModeOne : kModeThree);
}

void GameManager::saveWinnableDeals(bool on) {
    engine::log("save_winnable_deals:%d", on ? 1 : 0);
    store().setBool(settings::kWinnableDeals, on);
    store().flush();
}

void GameManager::saveSettingFlag(signed char bit, bool set) {
    // Checked before bitMask, since shifting by a negative or too large amount is undefined and
    // bit 31 is the sign.
    if (bit < 0 || bit > kHighestFlagBit) {
        engine::log("save_settingFlag_bad_bit:%d", bit);
        return;
    }
    int value = store().getInteger(settings::kSettingFlag, settings::kSettingFlagDefault);
    const int mask = settings::bitMask(bit);
    // Other bits keep their values: from the default 76, setting bit 4 gives 92 and clearing bit 2
    // gives 72.
    value = set ? (value | mask) : (value & ~mask);
    engine::log("save_settingFlag:%d", value);
    store().setInteger(settings::kSettingFlag, value);
    store().flush();
}

void GameManager::resetSaveData(bool /*unused*/) {
    // Best times and best scores are not touched.
    store().setInteger(settings::kClearCount, 0);
    store().setInteger(settings::kSingleClearCount, 0);
    // The game in progress stays counted in its own mode.
    const bool isThreeGame = gameType == kGameTypeDrawThree;
    // With draw three in progress the game counts become 1 and 0, so winning that game yields 1 *
    // 100 / 1 = 100 percent.
    store().setInteger(settings::kGameCount, isThreeGame ? 1 : 0);
    store().setInteger(settings::kSingleGameCount, isThreeGame ? 0 : 1);
    store().flush();
}

}  // namespace klondike
