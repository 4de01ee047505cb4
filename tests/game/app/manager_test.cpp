/*
 * Tests the GameManager singleton and the values it stores: its start values, what initialize()
 * puts back, the independence of the accessor pairs, the keys the save methods write and what a
 * second run reads back. Tests reach the object through manager() or getInstance(), and the stored
 * data through store() or persisted(). A plain setter such as setGameScene changes only the
 * object, while the save and count methods write to the store; the restart test depends on that
 * difference.
 */
#include "app_fixture.h"
#include "game/app/settings_keys.h"

namespace klondike::testing {
namespace {

TEST_F(AppTest, TheInstanceIsCreatedOnceAndInitialized) {
    GameManager* first = GameManager::getInstance();
    EXPECT_EQ(GameManager::getInstance(), first);
    EXPECT_FALSE(first->getIsJapanese());
    EXPECT_EQ(first->getBgType(), 1);
    EXPECT_FALSE(first->getSoundOn());
    EXPECT_FALSE(first->getIsLoadedAd());
    EXPECT_EQ(first->getGameScene(), 0);
    EXPECT_EQ(first->getGameState(), 0);
    EXPECT_EQ(first->getPlayerState(), 0);
    EXPECT_EQ(first->getGameType(), GameManager::kGameTypeDrawThree);
    EXPECT_EQ(first->getDifficulty(), 1);
}

TEST_F(AppTest, InitializeRestoresTheStartValues) {
    GameManager& m = manager();
    // The values up to the difficulty differ from the ones expected after the reset, so a member
    // that initialize() skipped would show up.
    m.setIsJapanese(true);
    m.setBgType(2);
    m.setIsLoadedAd(true);
    m.setGameScene(4);
    m.setGameState(5);
    m.setPlayerState(6);
    m.setGameType(1);
    m.setDifficulty(3);
    m.setIsiOS(true);
    // Only the store is changed here, not the switch in the manager. Sound reading as on
    // afterwards therefore shows that initialize() takes it from the stored setting, where bit 0
    // of 1 is set.
    storeIntegers({{settings::kSoundSetting, 1}});

    m.initialize();
    EXPECT_FALSE(m.getIsJapanese());
    EXPECT_EQ(m.getBgType(), 1);
    EXPECT_FALSE(m.getIsLoadedAd());
    EXPECT_EQ(m.getGameScene(), 0);
    EXPECT_EQ(m.getGameState(), 0);
    EXPECT_EQ(m.getPlayerState(), 0);
    EXPECT_EQ(m.getGameType(), 0);
    EXPECT_EQ(m.getDifficulty(), 1);
    EXPECT_TRUE(m.getSoundOn());
    EXPECT_TRUE(m.getIsiOS()) << "the platform flag is the start-up code's";
}

// Each setter writes its own member: set them all to distinct values, then read them all back.
TEST_F(AppTest, EveryAccessorPairKeepsItsOwnMember) {
    GameManager& m = manager();
    m.setBgType(11);
    m.setGameScene(12);
    m.setGameState(13);
    m.setPlayerState(14);
    m.setGameType(15);
    m.setDifficulty(16);
    m.setAILevel(17);
    m.setWinScore(18);
    // Two setters sharing a member would leave the later value in both getters: if setGameState
    // wrote the scene's member, the second entry would be 13 and not 12.
    EXPECT_EQ(
        (std::vector<int>{m.getBgType(), m.getGameScene(), m.getGameState(), m.getPlayerState(),
                          m.getGameType(), m.getDifficulty(), m.getAILevel(), m.getWinScore()}),
        (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));

    using Setter = void (GameManager::*)(bool);
    using Getter = bool (GameManager::*)() const;
    const std::vector<std::pair<Setter, Getter>> flags = {
        {&GameManager::setIsiOS, &GameManager::getIsiOS},
        {&GameManager::setIsiPad, &GameManager::getIsiPad},
        {&GameManager::setIsJapanese, &GameManager::getIsJapanese},
        {&GameManager::setSoundOn, &GameManager::getSoundOn},
        {&GameManager::setIsShowIconAd, &GameManager::getIsShowIconAd},
        {&GameManager::setIsLoadedAd, &GameManager::getIsLoadedAd},
        {&GameManager::setIsSimpleCardType, &GameManager::getIsSimpleCardType}};
    // Flags cannot hold distinct values as the integers do, so each round clears them and sets a
    // single one. A setter that also wrote a neighbour's member would make a getter with i != on
    // return true.
    for (size_t on = 0; on < flags.size(); ++on) {
        for (const auto& [set, get] : flags) {
            (m.*set)(false);
        }
        (m.*flags[on].first)(true);
        for (size_t i = 0; i < flags.size(); ++i) {
            EXPECT_EQ((m.*flags[i].second)(), i == on) << "set flag " << on << ", read " << i;
        }
    }
}

// A host that writes the store from outside validates keys against the known list: every key
// the game writes must be in it, with its type.
TEST_F(AppTest, EveryKeyTheGameWritesIsKnownWithItsType) {
    GameManager& m = manager();
    m.countStartUp(25);
    m.jumpToReview();
    m.saveSoundSetting(true, true);
    m.saveSoundSetting(false, true);
    m.saveSettingFlag(settings::kFlagBitDrawOne, true);
    m.saveWinnableDeals(true);
    m.saveGameCount(true, true);
    m.saveGameCount(false, false);
    // Kinds 0, 1 and 2 are the time, the score and the clear count. The draw mode selects a
    // separate set of keys, so both modes must be saved to reach them.
    for (bool isThree : {true, false}) {
        m.saveClearRecord(0, 100, isThree);
        m.saveClearRecord(1, 100, isThree);
        m.saveClearRecord(2, 0, isThree);
    }
    m.resetSaveData(false);

    const Entries written = persisted();
    // The loop below only shows that written keys are known. Comparing the sizes covers the other
    // direction: a listed setting that no call above writes would make the counts differ.
    EXPECT_EQ(written.size(), settings::kKnownSettings.size());
    for (const auto& [key, value] : written) {
        const settings::KnownSetting* known = settings::findKnownSetting(key);
        // Must be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(known, nullptr) << key;
        EXPECT_EQ(known->isBoolean, value == "true" || value == "false") << key << "=" << value;
    }
    EXPECT_EQ(settings::findKnownSetting("bestTime"), nullptr);
}

// A fresh store on the same directory (a new run) reads what the first run wrote.
TEST_F(AppTest, ValuesSurviveARestart) {
    GameManager& first = manager();
    EXPECT_EQ(first.countStartUp(25), 0);
    first.saveSoundSetting(true, true);
    first.saveSettingFlag(settings::kFlagBitDrawOne, true);
    first.saveGameCount(false, false);
    first.saveClearRecord(0, 321, false);
    first.saveClearRecord(1, 654, false);
    // One game counted and one win recorded: 100 percent.
    EXPECT_EQ(first.saveClearRecord(2, 0, false), 100);
    first.jumpToReview();
    first.setGameScene(4);  // not stored: shows whether the next manager is a fresh one

    startContext(engine::Platform::Android);
    GameManager& second = manager();
    EXPECT_EQ(second.getGameScene(), 0) << "a fresh manager";
    EXPECT_TRUE(second.getSoundOn());
    // The default 76 with bit 4 added by the draw-one flag: 76 + 16 = 92.
    EXPECT_EQ(store().getInteger(settings::kSettingFlag, settings::kSettingFlagDefault), 92);
    EXPECT_EQ(store().getInteger(settings::kSingleBestTime, settings::kBestTimeDefault), 321);
    EXPECT_EQ(store().getInteger(settings::kSingleBestScore, settings::kBestScoreDefault), 654);
    EXPECT_TRUE(store().getBool(settings::kReviewDone, false));
    EXPECT_EQ(store().getInteger(settings::kStartUpCount, 0), 1);
    // A time equal to the stored best is no new record, so the call returns 0.
    EXPECT_EQ(second.saveClearRecord(0, 321, false), 0) << "the stored best is the bar";
    // This second win against one counted game would make 200 percent; the result stays at 100.
    EXPECT_EQ(second.saveClearRecord(2, 0, false), 100) << "2 wins of 1 game";
    EXPECT_EQ(store().getInteger(settings::kSingleClearCount, 0), 2);
}

}  // namespace
}  // namespace klondike::testing
