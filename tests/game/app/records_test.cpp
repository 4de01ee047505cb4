/*
 * Checks the arithmetic and storage rules behind the saved numbers: start-up count, best time and
 * score, win ratio, games per mode, option bits and the reset of the counts. Most groups are
 * tables: a row seeds the store, one manager call runs, and the return value, log or flushed
 * contents are compared with the row. Seeds are integers while expected contents are text, since
 * the store prints its values. Whole-store comparisons also catch keys that should not have been
 * created or touched.
 */
#include <optional>

#include "app_fixture.h"
#include "game/app/settings_keys.h"

namespace klondike::testing {
namespace {

namespace keys = settings;

// Names each case after its row. The names become part of the test name, so they must be unique
// within an instantiation and made of letters and digits. The row type is given explicitly where
// the function is passed.
template <class Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// ---- Start-up counter and the review rhythm

struct StartUpRow {
    const char* name;
    // Absent and 0 are separate cases, because a missing key has to behave like a count of zero.
    std::optional<int> stored;  // "StartUpCount" before the run; nullopt: absent
    bool reviewDone;
    signed char interval;
    int expected;
};

class CountStartUpTest : public AppTest, public ::testing::WithParamInterface<StartUpRow> {};

// The return value and the stored count can part ways. Normally the old count comes back, but if
// the review is done and the old count is a positive multiple of the interval, 1 comes back
// instead. With 25 stored, the review done and interval 25, the call returns 1 yet stores 26.
TEST_P(CountStartUpTest, ReturnsTheCountBeforeThisRunAndStoresItPlusOne) {
    const StartUpRow& row = GetParam();
    if (row.stored) {
        store().setInteger(keys::kStartUpCount, *row.stored);
    }
    if (row.reviewDone) {
        store().setBool(keys::kReviewDone, true);
    }
    // Puts the seeds on disk before the call, so that any difference persisted() finds afterwards
    // is the call's doing.
    store().flush();

    EXPECT_EQ(manager().countStartUp(row.interval), row.expected);
    const int before = row.stored.value_or(0);
    EXPECT_EQ(persisted()[keys::kStartUpCount], std::to_string(before + 1));
    EXPECT_EQ(persisted()[keys::kReviewDone], row.reviewDone ? "true" : "") << "left alone";
}

// The rows surround the due counts: 24 and 26 are not due for interval 25, while 25 and 50 are.
// Zero is a multiple of everything but is never due, so it comes back as 0 even with the review
// done. A negative count is returned as it is, and -5 is stored as -4.
INSTANTIATE_TEST_SUITE_P(
    Rows, CountStartUpTest,
    ::testing::Values(StartUpRow{"FirstRun", std::nullopt, false, 25, 0},
                      StartUpRow{"StoredZero", 0, false, 25, 0},
                      StartUpRow{"StoredZeroReviewDone", 0, true, 25, 0},
                      StartUpRow{"Stored24", 24, false, 25, 24},
                      StartUpRow{"Stored25", 25, false, 25, 25},
                      StartUpRow{"Stored25ReviewDone", 25, true, 25, 1},
                      StartUpRow{"Stored26", 26, false, 25, 26},
                      StartUpRow{"Stored26ReviewDone", 26, true, 25, 26},
                      StartUpRow{"Stored50", 50, false, 25, 50},
                      StartUpRow{"Stored50ReviewDone", 50, true, 25, 1},
                      StartUpRow{"Negative", -5, true, 25, -5},
                      // Interval 0 or below counts as 15: 30 is due, 25 is not.
                      StartUpRow{"IntervalZeroUses15", 30, true, 0, 1},
                      StartUpRow{"IntervalZeroNot25", 25, true, 0, 25},
                      StartUpRow{"NegativeIntervalUses15", 15, true, -3, 1}),
    rowName<StartUpRow>);

// The review offer (a non-zero multiple of 25 returned) comes in the 26th and 51st run, and
// after the player has opened the review page once it never returns.
TEST_F(AppTest, TheReviewIsOfferedEvery25RunsUntilItWasDone) {
    std::vector<int> offeredInRun;
    for (int run = 1; run <= 80; ++run) {
        // Each pass is a new run on the same directory, so run n reads the n-1 that earlier runs
        // stored.
        startContext(engine::Platform::Android);
        const int result = manager().countStartUp(25);
        // Run 26 returns 25 and run 51 returns 50. Run 76 would return 75, but the review was done
        // in run 60, so it returns 1 and is not counted as an offer. The loop goes to 80 to
        // include that run.
        if (result != 0 && result % 25 == 0) {
            offeredInRun.push_back(run);
        }
        if (run == 60) {
            manager().jumpToReview();
        }
    }
    EXPECT_EQ(offeredInRun, (std::vector<int>{26, 51}));
}

// ---- Records of a won game

struct ClearRow {
    const char* name;
    // 0 is best time, where lower wins; 1 is best score, where higher wins; 2 is the win ratio.
    // Other kinds do nothing.
    int kind;
    bool isThree;
    std::map<std::string, int> before;
    // The time or score of the game just won. The ratio rows pass 0, as their result comes from
    // the stored counts.
    int value;
    // The meaning depends on the kind: for time and score 1 means a new record and 0 means none,
    // while for the ratio it is a percentage from 1 to 100.
    int expected;
    Entries after;  // the whole store afterwards, on disk
};

class SaveClearRecordTest : public AppTest, public ::testing::WithParamInterface<ClearRow> {};

TEST_P(SaveClearRecordTest, ComparesStoresAndReturns) {
    const ClearRow& row = GetParam();
    storeIntegers(row.before);
    EXPECT_EQ(manager().saveClearRecord(row.kind, row.value, row.isThree), row.expected);
    EXPECT_EQ(persisted(), row.after);
    // The live store also holds values that were set but not flushed. Since it equals what is on
    // disk, nothing is pending.
    EXPECT_EQ(entries(), row.after) << "nothing left unflushed";
}

// The comparison is strict, so an equal time is no record. A missing best reads as 1800: 100 beats
// it and is stored, while exactly 1800 does not and leaves the key absent. The draw-one mode has
// its own key, and the other mode's best stays as it was.
INSTANTIATE_TEST_SUITE_P(
    BestTime, SaveClearRecordTest,
    ::testing::Values(
        ClearRow{"FirstWin", 0, true, {}, 100, 1, {{"BestTime", "100"}}},
        ClearRow{"FirstWinDrawOne", 0, false, {}, 100, 1, {{"SingleBestTime", "100"}}},
        ClearRow{"Faster", 0, true, {{"BestTime", 100}}, 99, 1, {{"BestTime", "99"}}},
        ClearRow{"Equal", 0, true, {{"BestTime", 100}}, 100, 0, {{"BestTime", "100"}}},
        ClearRow{"Slower", 0, true, {{"BestTime", 100}}, 101, 0, {{"BestTime", "100"}}},
        ClearRow{"EqualToDefault", 0, true, {}, 1800, 0, {}},
        ClearRow{"OtherModeUntouched",
                 0,
                 false,
                 {{"BestTime", 50}, {"SingleBestTime", 300}},
                 200,
                 1,
                 {{"BestTime", "50"}, {"SingleBestTime", "200"}}}),
    rowName<ClearRow>);

// The mirror image of the time rows: only a strictly higher score is stored. A missing best reads
// as 0, so a score of 0 is no record and creates no key.
INSTANTIATE_TEST_SUITE_P(
    BestScore, SaveClearRecordTest,
    ::testing::Values(
        ClearRow{"FirstWin", 1, true, {}, 500, 1, {{"BestScore", "500"}}},
        ClearRow{"FirstWinDrawOne", 1, false, {}, 500, 1, {{"SingleBestScore", "500"}}},
        ClearRow{"Higher", 1, true, {{"BestScore", 500}}, 501, 1, {{"BestScore", "501"}}},
        ClearRow{"Equal", 1, true, {{"BestScore", 500}}, 500, 0, {{"BestScore", "500"}}},
        ClearRow{"Lower", 1, true, {{"BestScore", 500}}, 499, 0, {{"BestScore", "500"}}},
        ClearRow{"ZeroEqualsDefault", 1, false, {}, 0, 0, {}}),
    rowName<ClearRow>);

// The win is added first, then the ratio is cut to a whole percent: no wins and 3 games give 1 *
// 100 / 3 = 33. Game counts of zero or less give 100, and so do 6 wins of 3 games, which would be
// 200. 1 of 1000 would be 0 and is raised to 1. In the last row the product is about 200 billion,
// too large for 32 bits, so it needs wider arithmetic to reach 95. The game count itself is never
// changed.
INSTANTIATE_TEST_SUITE_P(
    WinRatio, SaveClearRecordTest,
    ::testing::Values(
        ClearRow{"FirstWinOfThree",
                 2,
                 true,
                 {{"GameCount", 3}},
                 0,
                 33,
                 {{"ClearCount", "1"}, {"GameCount", "3"}}},
        ClearRow{"DrawOne",
                 2,
                 false,
                 {{"SingleClearCount", 1}, {"SingleGameCount", 4}, {"ClearCount", 7}},
                 0,
                 50,
                 {{"SingleClearCount", "2"}, {"SingleGameCount", "4"}, {"ClearCount", "7"}}},
        ClearRow{"NoGamesKey", 2, true, {}, 0, 100, {{"ClearCount", "1"}}},
        ClearRow{"ZeroGames",
                 2,
                 true,
                 {{"GameCount", 0}},
                 0,
                 100,
                 {{"ClearCount", "1"}, {"GameCount", "0"}}},
        ClearRow{"NegativeGames",
                 2,
                 true,
                 {{"GameCount", -4}},
                 0,
                 100,
                 {{"ClearCount", "1"}, {"GameCount", "-4"}}},
        ClearRow{"MoreWinsThanGames",
                 2,
                 true,
                 {{"ClearCount", 5}, {"GameCount", 3}},
                 0,
                 100,
                 {{"ClearCount", "6"}, {"GameCount", "3"}}},
        ClearRow{"NinetyNineStays",
                 2,
                 true,
                 {{"ClearCount", 98}, {"GameCount", 100}},
                 0,
                 99,
                 {{"ClearCount", "99"}, {"GameCount", "100"}}},
        ClearRow{"BelowOneIsOne",
                 2,
                 true,
                 {{"GameCount", 1000}},
                 0,
                 1,
                 {{"ClearCount", "1"}, {"GameCount", "1000"}}},
        ClearRow{"HugeCountsDoNotOverflow",
                 2,
                 true,
                 {{"ClearCount", 2000000000}, {"GameCount", 2100000000}},
                 0,
                 95,
                 {{"ClearCount", "2000000001"}, {"GameCount", "2100000000"}}}),
    rowName<ClearRow>);

// An unknown kind returns 0 and writes nothing, even with a value that would beat the default time
// and score.
INSTANTIATE_TEST_SUITE_P(OtherKinds, SaveClearRecordTest,
                         ::testing::Values(ClearRow{"Three", 3, true, {}, 100, 0, {}},
                                           ClearRow{"Negative", -1, false, {}, 100, 0, {}}),
                         rowName<ClearRow>);

TEST_F(AppTest, ClearRecordLogsTheBestAndTheValue) {
    // Not flushed: the manager works on the same live store, so it sees the 40 at once.
    store().setInteger(keys::kSingleBestScore, 40);
    takeLog();
    manager().saveClearRecord(0, 100, true);
    manager().saveClearRecord(1, 30, false);
    manager().saveClearRecord(2, 0, true);
    // The first line shows the default 1800 because no time is stored. The second is logged
    // although 30 does not beat 40. The ratio call adds no line.
    EXPECT_EQ(takeLog(), (Strings{"save_check_h_score_type0:1800,val:100",
                                  "save_check_h_score_type1:40,val:30"}));
}

// ---- Game counts per mode

struct GameCountRow {
    const char* name;
    bool isThree;
    // When set, the game just counted is also taken off the other mode's count, as when a player
    // switches modes.
    bool takeBackOther;
    std::map<std::string, int> before;
    Entries after;
    Strings log;
};

class SaveGameCountTest : public AppTest, public ::testing::WithParamInterface<GameCountRow> {};

// The log is compared in order: the line for the raised count comes first, then the one for the
// lowered count.
TEST_P(SaveGameCountTest, CountsAndMovesGamesBetweenModes) {
    const GameCountRow& row = GetParam();
    storeIntegers(row.before);
    takeLog();
    manager().saveGameCount(row.isThree, row.takeBackOther);
    EXPECT_EQ(persisted(), row.after);
    EXPECT_EQ(takeLog(), row.log);
}

// Moving a game to draw-three turns 4 and 2 into 5 and 1. The other count never drops below zero:
// from 0 or absent, the log shows the computed -1, but the store keeps its 0 or stays without the
// key. In the log, type 3 goes with GameCount and type 1 with SingleGameCount.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveGameCountTest,
    ::testing::Values(
        GameCountRow{
            "FirstThree", true, false, {}, {{"GameCount", "1"}}, {"save_game_count:1_type:3"}},
        GameCountRow{
            "FirstOne", false, false, {}, {{"SingleGameCount", "1"}}, {"save_game_count:1_type:1"}},
        GameCountRow{"NextThreeLeavesOther",
                     true,
                     false,
                     {{"GameCount", 4}, {"SingleGameCount", 2}},
                     {{"GameCount", "5"}, {"SingleGameCount", "2"}},
                     {"save_game_count:5_type:3"}},
        GameCountRow{"MoveToThree",
                     true,
                     true,
                     {{"GameCount", 4}, {"SingleGameCount", 2}},
                     {{"GameCount", "5"}, {"SingleGameCount", "1"}},
                     {"save_game_count:5_type:3", "del_game_count:1_type:1"}},
        GameCountRow{"MoveToOne",
                     false,
                     true,
                     {{"GameCount", 4}},
                     {{"GameCount", "3"}, {"SingleGameCount", "1"}},
                     {"save_game_count:1_type:1", "del_game_count:3_type:3"}},
        GameCountRow{"OtherZeroStaysZero",
                     true,
                     true,
                     {{"SingleGameCount", 0}},
                     {{"GameCount", "1"}, {"SingleGameCount", "0"}},
                     {"save_game_count:1_type:3", "del_game_count:-1_type:1"}},
        GameCountRow{"OtherAbsentStaysAbsent",
                     true,
                     true,
                     {},
                     {{"GameCount", "1"}},
                     {"save_game_count:1_type:3", "del_game_count:-1_type:1"}}),
    rowName<GameCountRow>);

// ---- Option bits

struct FlagRow {
    const char* name;
    std::optional<int> stored;  // "settingFlag" before; nullopt: absent (reads 76)
    // Signed, so that a row can pass a negative bit number.
    signed char bit;
    bool set;
    std::optional<int> expected;  // nullopt: nothing written
};

class SaveSettingFlagTest : public AppTest, public ::testing::WithParamInterface<FlagRow> {};

// A valid bit is written and logged even if it already had the wanted value: on an empty store,
// setting a bit that the default contains still stores 76.
TEST_P(SaveSettingFlagTest, ChangesExactlyOneBit) {
    const FlagRow& row = GetParam();
    if (row.stored) {
        storeIntegers({{keys::kSettingFlag, *row.stored}});
    }
    takeLog();
    manager().saveSettingFlag(row.bit, row.set);
    if (row.expected) {
        EXPECT_EQ(persisted(), (Entries{{"settingFlag", std::to_string(*row.expected)}}));
        EXPECT_EQ(takeLog(), Strings{"save_settingFlag:" + std::to_string(*row.expected)});
    } else {
        // For an ignored bit number the store must be exactly as before, which for an absent key
        // means still empty.
        const Entries unchanged =
            row.stored ? Entries{{"settingFlag", std::to_string(*row.stored)}} : Entries{};
        EXPECT_EQ(persisted(), unchanged);
    }
}

// The default 76 is 64 + 8 + 4, that is bits 6, 3 and 2. Clearing bit 2 gives 72, bit 3 gives 68
// and bit 6 gives 12; setting bit 4 gives 92 and bit 5 gives 108. Bits that no option uses
// survive: 76 with 1 and 128 added is 205, and setting bit 4 makes it 221. Bit numbers -1 and 31
// are refused; in a 32-bit int, 31 would be the sign bit.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveSettingFlagTest,
    ::testing::Values(FlagRow{"ReverseOffStays", std::nullopt, keys::kFlagBitReverse, true, 76},
                      FlagRow{"ReverseOn", std::nullopt, keys::kFlagBitReverse, false, 72},
                      FlagRow{"LeftHandedOffStays", std::nullopt, 3, true, 76},
                      FlagRow{"LeftHandedOn", std::nullopt, 3, false, 68},
                      FlagRow{"DrawOne", std::nullopt, keys::kFlagBitDrawOne, true, 92},
                      FlagRow{"DrawThreeStays", std::nullopt, 4, false, 76},
                      FlagRow{"HideParam", std::nullopt, 5, true, 108},
                      FlagRow{"ShowParamStays", std::nullopt, 5, false, 76},
                      FlagRow{"HideRateStays", std::nullopt, 6, true, 76},
                      FlagRow{"ShowRate", std::nullopt, 6, false, 12},
                      FlagRow{"BackToThree", 92, 4, false, 76},
                      FlagRow{"UnusedBitsKept", 76 | 1 | 128, 4, true, 76 | 1 | 128 | 16},
                      FlagRow{"NegativeBitIgnored", 76, -1, true, std::nullopt},
                      FlagRow{"BitTooHighIgnored", std::nullopt, 31, true, std::nullopt}),
    rowName<FlagRow>);

// ---- Reset of the win counts

struct ResetRow {
    const char* name;
    // The mode being played, which decides which of the two game counts restarts at 1.
    int gameType;
    const char* gameCount;
    const char* singleGameCount;
};

class ResetSaveDataTest : public AppTest, public ::testing::WithParamInterface<ResetRow> {};

TEST_P(ResetSaveDataTest, ClearsWinsAndKeepsTheGameInProgressCounted) {
    const ResetRow& row = GetParam();
    // None of the seeded numbers equals 0 or 1, the values the reset writes, so a key that is
    // wrongly reset or wrongly skipped cannot pass unnoticed.
    storeIntegers({{"BestTime", 120},
                   {"SingleBestTime", 95},
                   {"BestScore", 700},
                   {"SingleBestScore", 650},
                   {"ClearCount", 8},
                   {"SingleClearCount", 3},
                   {"GameCount", 20},
                   {"SingleGameCount", 9},
                   {"StartUpCount", 31},
                   {"settingFlag", 92},
                   {"SoundSetting", 3}});
    store().setBool(keys::kReviewDone, true);
    store().flush();
    // Must come before the reset, which reads the current game type to choose the count to keep at
    // 1.
    manager().setGameType(row.gameType);

    manager().resetSaveData(true);

    // Both win counts go to 0. The current mode's game count becomes 1 for the game in progress
    // and the other becomes 0, so that game's win would later be 1 of 1. Records, review, option
    // bits, sound and start-up count keep their values.
    EXPECT_EQ(persisted(), (Entries{{"BestTime", "120"},
                                    {"SingleBestTime", "95"},
                                    {"BestScore", "700"},
                                    {"SingleBestScore", "650"},
                                    {"ClearCount", "0"},
                                    {"SingleClearCount", "0"},
                                    {"GameCount", row.gameCount},
                                    {"SingleGameCount", row.singleGameCount},
                                    {"StartUpCount", "31"},
                                    {"reviewDone", "true"},
                                    {"settingFlag", "92"},
                                    {"SoundSetting", "3"}}));
}

INSTANTIATE_TEST_SUITE_P(Rows, ResetSaveDataTest,
                         ::testing::Values(ResetRow{"DrawThreeGame", 0, "1", "0"},
                                           ResetRow{"DrawOneGame", 1, "0", "1"}),
                         rowName<ResetRow>);

// All four counts are written even if they were absent, and no best time or score appears. A new
// manager has game type 0, so GameCount is the one that gets 1.
TEST_F(AppTest, ResetOnAnEmptyStoreWritesOnlyTheCounts) {
    manager().resetSaveData(false);
    EXPECT_EQ(persisted(), (Entries{{"ClearCount", "0"},
                                    {"SingleClearCount", "0"},
                                    {"GameCount", "1"},
                                    {"SingleGameCount", "0"}}));
}

}  // namespace
}  // namespace klondike::testing
