#pragma once

#include <cstdint>
#include <functional>

#include "game/app/design.h"

namespace engine {
class Scene;
}

namespace klondike {

// The screens the manager pushes over the running scene.
enum class ScreenKind { Help, Options };

// The process-wide manager every scene reaches: device facts, the music switch, the gate for
// advertisement requests, the review page, navigation to the options and help screens, and the
// saved records. Created on first use and never destroyed by the game. It reads the settings store,
// the audio and the host bridge through the current engine context.
class GameManager final {
  public:
    // Builds a screen to push; registered by the code that owns the screens.
    using ScreenFactory = std::function<engine::Scene*()>;

    // Values of gameType: the draw mode of the game in progress.
    static constexpr std::int32_t kGameTypeDrawThree = 0;
    static constexpr std::int32_t kGameTypeDrawOne = 1;

    // The one instance; the first call creates it and runs initialize().
    static GameManager* getInstance();

    // Registers the factory for a screen (an empty function removes it).
    static void setScreenFactory(ScreenKind kind, ScreenFactory factory);

    // Tests only: forgets the instance and the screen factories, so that the next getInstance()
    // starts afresh on the current context. The game never calls it.
    static void resetForTests();

    // Sets the members to their start values and reads the music bit of the sound setting.
    void initialize();

    virtual bool getIsiOS() const { return isiOS; }
    virtual void setIsiOS(bool value) { isiOS = value; }
    virtual bool getIsiPad() const { return isiPad; }
    virtual void setIsiPad(bool value) { isiPad = value; }
    virtual bool getIsJapanese() const { return isJapanese; }
    virtual void setIsJapanese(bool value) { isJapanese = value; }
    virtual std::int32_t getBgType() const { return bgType; }
    virtual void setBgType(std::int32_t value) { bgType = value; }
    virtual bool getSoundOn() const { return soundOn; }
    virtual void setSoundOn(bool value) { soundOn = value; }
    virtual bool getIsShowIconAd() const { return isShowIconAd; }
    virtual void setIsShowIconAd(bool value) { isShowIconAd = value; }
    virtual bool getIsLoadedAd() const { return isLoadedAd; }
    virtual void setIsLoadedAd(bool value) { isLoadedAd = value; }
    virtual bool getIsSimpleCardType() const { return isSimpleCardType; }
    virtual void setIsSimpleCardType(bool value) { isSimpleCardType = value; }
    virtual std::int32_t getGameScene() const { return gameScene; }
    virtual void setGameScene(std::int32_t value) { gameScene = value; }
    virtual std::int32_t getGameState() const { return gameState; }
    virtual void setGameState(std::int32_t value) { gameState = value; }
    virtual std::int32_t getPlayerState() const { return playerState; }
    virtual void setPlayerState(std::int32_t value) { playerState = value; }
    virtual std::int32_t getGameType() const { return gameType; }
    virtual void setGameType(std::int32_t value) { gameType = value; }
    virtual std::int32_t getDifficulty() const { return difficulty; }
    virtual void setDifficulty(std::int32_t value) { difficulty = value; }
    virtual std::int32_t getAILevel() const { return AILevel; }
    virtual void setAILevel(std::int32_t value) { AILevel = value; }
    virtual std::int32_t getWinScore() const { return winScore; }
    virtual void setWinScore(std::int32_t value) { winScore = value; }

    // Sound (game_manager_sound.cpp).

    // Starts (looping when track is non-zero) or stops the background music; nothing while the
    // music switch is off. Track 0 is the title music, any other the game music.
    void playBGM(bool play, int track);
    // Stores one bit of the sound setting (music or effects) and applies it to the music at once.
    void saveSoundSetting(bool isMusic, bool on);

    // Advertisements and the review page (game_manager_ads.cpp).

    // Asks the host to load the bottom banner, once per run.
    void loadBottomAd();
    // Asks the host to show a full-screen advertisement.
    void loadInterstitialAd();
    // Shows or hides the bottom banner.
    void displayBottomAd(bool show);
    // Shows or hides the centre banner.
    void displayCenterAd(bool show);
    // Stores that the review was done, then opens the store's review page.
    void jumpToReview();

    // Navigation (game_manager_navigation.cpp).

    // Pushes the help screen over the running scene (moves in from the bottom, 0.5 s).
    void callHelpView();
    // Pops the help screen (the scene beneath slides in from the right, 0.5 s).
    void closeHelpView();
    // Pushes the options screen over the running scene (moves in from the bottom, 0.5 s).
    void callOptionView();
    // Pops the options screen (the scene beneath slides in from the left, 0.5 s).
    void closeOptionView();

    // Saved records (game_manager_records.cpp).

    // Counts this run; returns the count stored before it, or 1 when the review is due but done.
    // An interval of 0 or below counts as 15.
    std::int32_t countStartUp(signed char interval);
    // Kind 0: best time in seconds, kind 1: best score; returns 1 for a new best, else 0.
    // Kind 2: counts a win and returns the winning ratio in percent (1..100). Other kinds: 0.
    std::int32_t saveClearRecord(int kind, int value, bool isThree);
    // Counts a dealt game in its mode; with takeBackOther, takes one back from the other mode.
    void saveGameCount(bool isThree, bool takeBackOther);
    // Sets or clears one bit of the option switches (set switches the option off).
    void saveSettingFlag(signed char bit, bool set);
    // Switches the winnable-deals option (its own key).
    void saveWinnableDeals(bool on);
    // Resets both modes' win counts; the game in progress stays counted in its own mode.
    void resetSaveData(bool unused);
    // Puts a screen back over a game scene built again for a new frame: at once, without the
    // transition of opening it.
    void reopenScreen(ScreenKind kind);

  private:
    GameManager() = default;
    ~GameManager() = default;

    // The registered factory slot of a screen (game_manager_navigation.cpp).
    static ScreenFactory& screenFactory(ScreenKind kind);
    void pushScreen(ScreenKind kind, bool animated = true);

    bool isShowAd = true;
    bool isiOS = false;
    bool isiPad = false;
    bool isJapanese = false;
    std::int32_t bgType = design::kTallBackground;
    bool soundOn = false;
    bool isShowIconAd = false;
    bool isLoadedAd = false;
    bool isSimpleCardType = false;
    std::int32_t gameScene = 0;
    std::int32_t gameState = 0;
    std::int32_t playerState = 0;
    std::int32_t gameType = 0;
    std::int32_t difficulty = 1;
    std::int32_t AILevel = 0;
    std::int32_t winScore = 0;

    static GameManager* mGameManager;
};

}  // namespace klondike
