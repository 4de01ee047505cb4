#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "game/app/game_manager.h"
#include "game/dealer/move_data.h"
#include "game/scene/scene_transition.h"
#include "game/scene/scoring.h"

namespace engine {
class CustomListener;
class Event;
class KeyListener;
class Scene;
class Touch;
class TouchListener;
enum class KeyCode;
}  // namespace engine

namespace klondike {

class GameObject;
class KlondikeDealer;
class ParameterLayer;
class PositionWatch;
class WinnableDeals;
class SavedGameFile;
struct SavedGame;

// The scene in which the game is played: the table, the overlays and the buttons, the life of a
// game from the deal to the result, the player's input, the moves with undo and scoring, and the
// sound effects. Created once at start-up; the options and help screens are pushed over it.
//
// Operations by concern: main_scene.cpp (creation, initialisation, entry routine),
// main_scene_flow.cpp (game flow), main_scene_moves.cpp (moves, undo, scoring, hint),
// main_scene_touch.cpp (touches and keys), main_scene_buttons.cpp (bar, play menu, auto-place
// button, options return), main_scene_sound.cpp (sound effects), main_scene_resume.cpp (the
// game in progress kept between runs).
class MainScene : public engine::Layer {
  public:
    // Tags of the scene's children (other code finds them by these).
    static constexpr int kTagBackground = 0;
    static constexpr int kTagPlayMenu = 2;
    static constexpr int kTagActionMenu = 5;
    static constexpr int kTagAutoPlaceMenu = 7;
    static constexpr int kTagActionBar = 8;
    static constexpr int kTagPlayMenuDimmer = 88;
    static constexpr int kTagLostNotice = 89;
    static constexpr int kTagDealNumber = 90;
    // Item tags of the action-button bar.
    static constexpr int kTagHelpButton = 1;
    static constexpr int kTagPlayMenuButton = 2;
    static constexpr int kTagUndoButton = 3;
    static constexpr int kTagOptionButton = 4;
    static constexpr int kTagHintButton = 5;
    // Item tags of the play menu.
    static constexpr int kTagRetryButton = 1;
    static constexpr int kTagNewGameButton = 2;
    static constexpr int kTagCancelButton = 3;
    // Item tag of the auto-place button.
    static constexpr int kTagAutoPlaceButton = 1;

    // Sound effects of playSE.
    static constexpr int kEffectThrow = 0;
    static constexpr int kEffectFlip = 1;
    static constexpr int kEffectFinish = 3;
    static constexpr int kEffectBomb = 5;

    // The engine scene that holds the game scene; without the game when its initialisation fails.
    static engine::Scene* createScene();
    static MainScene* create();

    // The game scene inside an engine scene made by createScene, or null.
    static MainScene* findIn(engine::Node* scene);
    // The game scene that exists (there is one per run), or null; it stays beneath the options
    // and help screens.
    static MainScene* current();

    ~MainScene() override;
    // Entry routine: the first display decides between the dialogs and the deal; a later one is
    // the return from the help or options screen.
    void onEntryFinished() override;
    bool init() override;
    // Touch and key input (main_scene_touch.cpp). Began returns whether the touch is claimed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // A touch taken away (a second finger, a dialog): dragged cards go back like a refused drop.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // A keyboard shortcut: taps the bar's button it stands for (and the play menu's, for a new
    // game or a retry), as a finger would.
    void onKeyPressed(engine::KeyCode key, engine::Event* event);

    // Initialisation helpers.
    void initGameData(int8_t unused);
    void initCustomEvent();

    // Game flow (main_scene_flow.cpp).
    void startGame(bool isFirst);
    void scheduledTimer(float dt);
    void runNewGame(bool isFromMenu, bool isAfterClear);
    void runRetry(bool unused);
    void endGame(bool isClear);
    void resetGame(bool isClear);

    // Moves (main_scene_moves.cpp). Destination: a row index, or cellResult(foundation) for a tap.
    bool runReplace(bool isTap, bool toCell, int8_t destination, bool last);
    bool runOpenDeck(bool unused);
    bool runAutoPlace(bool unused);
    // Undoes the last recorded move; false when there is none.
    bool runRedo(bool unused);
    // Takes the hint marks away, if any are shown.
    void clearHint();
    void runHint(bool unused);
    // Scores an event (kScore... of scoring.h) through scoreAfter and shows the score.
    void culcScore(MOVE_DATA move, int8_t kind);

    // Touch handling (main_scene_touch.cpp). Phase 0 began, 1 moved, 2 ended.
    void scheduleTouchHoldCounter(float dt);
    void runPlayerTurn(int phase, int unused, engine::Touch* touch);

    // Buttons and options return (main_scene_buttons.cpp).
    void setActionButton(int8_t unused);
    void popUpActionButton(bool on, int unused);
    void setPlayButton();
    void popUpPlayButton(bool show, int unused);
    void setAutoPlaceButton();
    void popUpAutoPlaceButton(bool show, int unused);
    bool runCloseOption(bool unused);

    // Sound effects (main_scene_sound.cpp).
    void loadSE();
    void playSE(int effect, bool unused);

    // The game in progress kept between runs (main_scene_resume.cpp).

    // The game as it stands, for its file.
    SavedGame captureGame() const;
    // Carries on a saved game instead of dealing: the table laid out for this screen and these
    // options, the counts and the clock where they were; nothing is counted again.
    void resumeGame(const SavedGame& game);
    // Going to the background or quitting: writes the game as it stands if no move is under
    // way (else the last completed move stays kept) and waits until it is on disk.
    void keepGame();
    // With false, the first game of the run is a new deal whatever is kept (set before entry).
    void setResumesSavedGame(bool value) { resumesSavedGame = value; }

    // Relaying out for a new frame (main_scene_relayout.cpp). The felt placed again to cover
    // the surface as it is now.
    void placeBackground();
    // Where a scene built again for a new frame takes over from the one it replaces.
    struct Continuation {
        int8_t state = 0;                  // the sceneState of the scene before
        std::optional<ScreenKind> screen;  // the screen that was open over it, if any
    };
    // This scene (not yet entered) carries on from before: its first entry counts no start,
    // opens again the dialog that was open or resumes the game kept, and puts the screen back.
    void continueFrom(const Continuation& before);

    // Read access for the host's state dump and for tests.
    KlondikeDealer* getCardDealer() const { return cardDealer; }
    GameObject* getGameObject() const { return gameObject; }
    ParameterLayer* getParameterLayer() const { return parameterLayer; }
    int8_t getSceneState() const { return sceneState; }
    bool getIsFirstEntry() const { return isFirstEntry; }
    int8_t getRecycleCount() const { return recycleCount; }
    int32_t getElapsedTime() const { return elapsedTime; }
    int32_t getScore() const { return score; }
    int32_t getPlayMoveCount() const { return playMoveCount; }
    bool getIsReverseType() const { return isReverseType; }
    bool getIsLeftHanded() const { return isLeftHanded; }
    bool getIsDrawThree() const { return isDrawThree; }
    bool getIsRecordInvalid() const { return isRecordInvalid; }
    bool getIsShowParam() const { return isShowParam; }
    bool getIsShowRate() const { return isShowRate; }
    bool getIsAutoPlaced() const { return isAutoPlaced; }
    bool getIsAutoMode() const { return isAutoMode; }
    int8_t getSelectedPile() const { return selectedPile; }
    bool getIsFromCell() const { return isFromCell; }
    bool getIsOnStock() const { return isOnStock; }
    int8_t getSelectedDepth() const { return selectedDepth; }
    bool getIsPlacedHandled() const { return isPlacedHandled; }
    engine::Vec2 getTouchStartPos() const { return touchStartPos; }
    bool getIsTouchActive() const { return isTouchActive; }
    bool getIsDragging() const { return isDragging; }
    float getTouchHoldTime() const { return touchHoldTime; }
    bool getIsActionButtonOn() const { return isActionButtonOn; }
    bool getIsAutoPlaceButtonOn() const { return isAutoPlaceButtonOn; }
    const std::vector<MOVE_DATA>& getMoveHistory() const { return moveHistory; }
    bool getIsButtonEnabled() const { return isButtonEnabled; }
    bool getIsPlayMenuOpen() const { return isPlayMenuOpen; }
    bool getIsHintShown() const { return isHintShown; }
    bool getIsOptionOpened() const { return isOptionOpened; }
    bool getIsBgmOn() const { return isBgmOn; }
    bool getIsSeOn() const { return isSeOn; }
    bool getIsBgmPlaying() const { return isBgmPlaying; }
    bool getIsSeLoaded() const { return isSeLoaded; }
    // The game in play was resumed from its file (not dealt in this run).
    bool getIsResumed() const { return isResumed; }
    // What the solver knows of the game in play.
    const PositionWatch& getPositionWatch() const { return *positionWatch; }
    // The deal on the table is proven winnable: the solver won a position of it in play, or the
    // winnable-deals search proved it before it was dealt.
    bool isDealProvenWinnable() const;

  private:
    // The one door to sceneState: enters the transition's state and sets the companions it names
    // (isTouchActive, isButtonEnabled, isPlayMenuOpen) with it.
    void enterState(const SceneTransition& transition);
    // The "PLACED" handler: turns up the uncovered card and drives automatic placement.
    void onPlaced();
    // A touch while a first-run dialog is shown (states 7 and 11).
    void answerSettingDialog(engine::Touch* touch);
    void answerReviewDialog(engine::Touch* touch);
    // A positive answer to a first-run dialog: the first game is dealt and starts later.
    void dealFirstGame();
    // The column (0..6) under a GL x coordinate.
    int8_t columnAt(float x) const;
    // The layout mode of the dealer: bit 0 reverse, bit 1 left-handed.
    static int layoutMode(bool reverse, bool left);
    // Reads the option switches into the layout, draw-mode and display members.
    void readSettingFlags();
    // What a new game and a retry begin with: no game, buttons off, no history, time, score,
    // recycling or automatic mode.
    void stopForRedeal();
    // Runs fn after delay seconds as an action of the scene.
    void runLater(float delay, std::function<void()> fn);
    // What startGame and resumeGame share: play begins (state, touches, buttons, the panel with
    // the current time, score and moves, the clock, the music).
    void startPlay();
    // A move was made: the game is written once its animations and any automatic chain end.
    void noteMove();
    // The first entry of a scene built again for a new frame.
    void enterContinued();
    // The per-frame check behind noteMove.
    void saveWhenSettled(float dt);
    // No card moves or turns and no delayed step of the scene is waiting.
    bool isSettled() const;
    // Hands the game as it stands to its file.
    void saveGame();
    // Each frame of play at rest: the solver follows the table in the background, and the table
    // says when the game can no longer be won (main_scene_watch.cpp).
    void watchPosition(float dt);
    // The notice's two lines for what the solver knows; empty when it says nothing.
    std::vector<std::string> lostNoticeLines() const;
    // Shows these lines on the notice's band (none: no notice).
    void showLostNotice(const std::vector<std::string>& lines);
    // The deal's number above the play menu's buttons, when it is known.
    void addDealNumberLabel();
    // Keeps a search for the next winnable deal in this draw mode while the winnable-deals
    // option is on, and none while it is off (main_scene_deals.cpp).
    void followWinnableDeals();
    // The deal number such a search starts from: a random one, or the seeded source's next deal.
    uint64_t winnableSearchStart();
    // Deals new cards: the next deal proven winnable under the option, else a random deal.
    void dealNewCards();

    // The scene's members, created zero. The initialisation sets isFirstEntry and the option
    // flags from the settings; initGameData sets selectedPile to -1 and isActionButtonOn.
    KlondikeDealer* cardDealer = nullptr;
    GameObject* gameObject = nullptr;
    ParameterLayer* parameterLayer = nullptr;
    int8_t sceneState = 0;
    bool isFirstEntry = false;
    int8_t recycleCount = 0;
    int32_t elapsedTime = 0;
    int32_t score = 0;
    int32_t playMoveCount = 0;
    bool isReverseType = false;
    bool isLeftHanded = false;
    bool isDrawThree = false;
    bool isRecordInvalid = false;
    bool isShowParam = false;
    bool isShowRate = false;
    bool isAutoPlaced = false;
    bool isAutoMode = false;
    int8_t selectedPile = 0;
    bool isFromCell = false;
    bool isOnStock = false;
    int8_t selectedDepth = 0;
    bool isPlacedHandled = false;
    engine::Vec2 touchStartPos{0.f, 0.f};
    bool isTouchActive = false;
    bool isDragging = false;
    float touchHoldTime = 0.f;
    bool isActionButtonOn = false;
    bool isAutoPlaceButtonOn = false;
    std::vector<MOVE_DATA> moveHistory;
    bool isButtonEnabled = false;
    bool isPlayMenuOpen = false;
    bool isHintShown = false;
    bool isOptionOpened = false;
    bool isBgmOn = false;
    bool isSeOn = false;
    bool isBgmPlaying = false;
    bool isSeLoaded = false;
    bool isResumed = false;
    bool resumesSavedGame = true;
    std::optional<Continuation> continuation;
    bool isSaveDue = false;
    // The file of the game in progress, beside the settings store.
    std::unique_ptr<SavedGameFile> savedGameFile;
    // The solver on the game in play, and the lines its notice shows ("" for none).
    std::unique_ptr<PositionWatch> positionWatch;
    std::string lostNoticeText;
    // The winnable-deals option, and the search for the next such deal.
    bool isWinnableOnly = false;
    std::unique_ptr<WinnableDeals> winnableDeals;
    uint64_t provenWinnableDeal = 0;

    // The "PLACED" listener on the global dispatcher, removed with the scene.
    engine::CustomListener* placedListener = nullptr;
};

}  // namespace klondike
