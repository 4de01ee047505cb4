// The button bar, the play menu, the auto-place button and the return from the options screen.
#include <functional>

#include "engine/scene.h"
#include "engine/store.h"
#include "game/app/game_manager.h"
#include "game/menus/menu_screens.h"
#include "game/overlays/parameter_layer.h"
#include "game/scene/scene_state.h"
#include "scene_fixture.h"

namespace klondike::testing {
namespace {

using klondike::testing::PrintTo;

using namespace scene_state;

// Adds to the scene fixture what the button tests share. One scene on the stage means that the
// table is showing, two that the help or options screen lies over it. These helpers are protected,
// so the lambdas in the parameter tables below, which stand outside the class, cannot call them.
class ButtonTest : public SceneTest {
  protected:
    size_t scenes() { return context().stage().sceneCount(); }
    int childrenTagged(int tag) {
        int count = 0;
        for (const auto& child : scene().getChildren()) {
            count += child->getTag() == tag ? 1 : 0;
        }
        return count;
    }
    // Opens the options screen from the bar, lets `change` write the store as the screen would,
    // and closes it again; the scene applies the options when it shows again.
    void roundTripOptions(const std::function<void()>& change) {
        pressBarButton(MainScene::kTagOptionButton);
        advance(0.6f);
        // A failed ASSERT here leaves this helper only; the calling test runs on with the failure
        // recorded.
        ASSERT_EQ(scenes(), 2u);
        // The write has to fall between opening and closing, because the scene takes the options
        // over on its return.
        change();
        GameManager::getInstance()->closeOptionView();
        advance(0.6f);
        ASSERT_EQ(scenes(), 1u);
    }
};

// The buttons are looked up by tag, and the order of the children is checked apart from that,
// because the two differ from the order on the screen. From left to right, 64 points apart from 32
// to 288, stand help, hint, play menu, undo and options, so the hint is the last child but the
// second button.
TEST_F(ButtonTest, TheBarHoldsFiveButtonsAlongTheBottom) {
    start();
    engine::Node* menu = scene().getChildByTag(MainScene::kTagActionMenu);
    ASSERT_NE(menu, nullptr);
    const struct {
        int tag;
        float x;
        const char* picture;
    } buttons[] = {{1, 32.f, "bt/help.png"},
                   {2, 160.f, "bt/game.png"},
                   {3, 224.f, "bt/redo.png"},
                   {4, 288.f, "bt/setting.png"},
                   {5, 96.f, "bt/hint.png"}};
    // Together with the five lookups by tag, the exact count rules out a further button that the
    // list does not name.
    ASSERT_EQ(menu->getChildrenCount(), 5u);
    for (const auto& b : buttons) {
        engine::Node* item = menu->getChildByTag(b.tag);
        ASSERT_NE(item, nullptr) << b.tag;
        EXPECT_EQ(item->getPosition(), engine::Vec2(b.x, 25.f)) << b.tag;
        EXPECT_EQ(item->pictureName(), b.picture);
    }
    EXPECT_EQ(menu->getChildren()[0]->getTag(), 1) << "help first";
    EXPECT_EQ(menu->getChildren()[4]->getTag(), 5) << "hint last";
    ASSERT_NE(scene().getChildByTag(MainScene::kTagActionBar), nullptr);
    EXPECT_EQ(scene().getChildByTag(MainScene::kTagActionBar)->getPosition(),
              engine::Vec2(160.f, 25.f));
}

// What pressing each bar button does, and how to tell that it did nothing.
struct BarButton {
    const char* name;
    int tag;
};

const BarButton kBarButtons[] = {{"Help", MainScene::kTagHelpButton},
                                 {"PlayMenu", MainScene::kTagPlayMenuButton},
                                 {"Undo", MainScene::kTagUndoButton},
                                 {"Options", MainScene::kTagOptionButton},
                                 {"Hint", MainScene::kTagHintButton}};

// A state of the game in which the bar must not react, and the function that brings the fixture
// there. The function ends by asserting the state, so a case that misses it fails instead of
// passing for the wrong reason.
struct Situation {
    const char* name;
    std::function<void(ButtonTest&)> reach;
};

class BarGuardTest : public ButtonTest,
                     public ::testing::WithParamInterface<std::tuple<Situation, BarButton>> {};

// Notes what the five buttons could change, presses one of them and compares. Each situation is
// combined with each button, and all the checks run whichever button was pressed.
TEST_P(BarGuardTest, BarButtonsDoNothingOutsidePlay) {
    const auto& [situation, button] = GetParam();
    // An ASSERT that fails inside reach ends the lambda, not this test, so the checks below still
    // run and may report follow-up failures.
    situation.reach(*this);
    registerMenuScreens();
    // 7 is neither of the types the help and options buttons set, which are 0 and 1, so a 7
    // afterwards shows that no type was written.
    GameManager::getInstance()->setGameType(7);
    const size_t history = scene().getMoveHistory().size();
    // The number of menus and the hint flag are compared with their values before the press, not
    // with fixed ones: in PlayMenuOpen one menu is on the table already.
    const int menus = childrenTagged(MainScene::kTagPlayMenu);
    const bool hint = scene().getIsHintShown();
    // Drops the lines logged on the way into the situation, so that the checks below see only what
    // the press wrote.
    takeLog();
    pressBarButton(button.tag);
    advance(0.6f);
    const Strings log = takeLog();
    EXPECT_EQ(scenes(), 1u) << "no screen pushed";
    EXPECT_EQ(GameManager::getInstance()->getGameType(), 7);
    EXPECT_EQ(childrenTagged(MainScene::kTagPlayMenu), menus);
    EXPECT_EQ(scene().getMoveHistory().size(), history);
    EXPECT_FALSE(logged(log, "called_redo"));
    EXPECT_FALSE(logged(log, "deck_pos_search"));
    EXPECT_EQ(scene().getIsHintShown(), hint);
    EXPECT_FALSE(scene().getIsOptionOpened());
}

const Situation kSituations[] = {
    {"PlayMenuOpen",
     [](ButtonTest& t) {
         t.startInPlay({}, Layout{.columns = {"As"}});
         // Plays the ace first so that there is a move to take back; with an empty history the
         // undo case would pass without proving anything.
         t.tapColumn(0);
         t.pressBarButton(MainScene::kTagPlayMenuButton);
         ASSERT_EQ(t.scene().getSceneState(), kPlayMenu);
         ASSERT_TRUE(t.scene().getIsPlayMenuOpen());
     }},
    {"Dealing",
     [](ButtonTest& t) {
         t.start();
         // One second after the start the cards are still being dealt, and the state is not yet
         // kInPlay.
         t.advance(1.f);
         ASSERT_EQ(t.scene().getSceneState(), kNoGame);
     }},
    {"AfterAWin",
     [](ButtonTest& t) {
         t.startInPlay({}, sortedLayout());
         // Plays the sorted deal to its end; the wait then lets the scene reach its won state.
         t.playOut(0);
         t.advance(2.5f);
         ASSERT_EQ(t.scene().getSceneState(), kWon);
     }},
};

INSTANTIATE_TEST_SUITE_P(Guards, BarGuardTest,
                         ::testing::Combine(::testing::ValuesIn(kSituations),
                                            ::testing::ValuesIn(kBarButtons)),
                         [](const auto& info) {
                             // Joins both names into one such as DealingHint. Three situations and
                             // five buttons give 15 tests, and GoogleTest needs a distinct name
                             // for each, without spaces or punctuation.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// Walks through the three ways out of the menu on one table: cancel, then retry after a move, then
// a new game. The order matters for the game count, which is 1 after the start, still 1 after the
// retry and 2 after the new game.
TEST_F(ButtonTest, ThePlayMenuDimsTheTableAndOffersNewGameRetryAndCancel) {
    startInPlay({}, Layout{.columns = {"As"}});
    // Throws away the host calls made while the game started, since the next check compares the
    // whole list.
    takeHostCalls();
    pressBarButton(MainScene::kTagPlayMenuButton);
    EXPECT_EQ(scene().getSceneState(), kPlayMenu);
    EXPECT_FALSE(scene().getIsButtonEnabled());
    EXPECT_EQ(takeHostCalls(), (Strings{"hideBannerAd(false)", "showBannerAd(true)"}));
    engine::Node* dimmer = scene().getChildByTag(MainScene::kTagPlayMenuDimmer);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getOpacity(), 180);
    // The dimmer lies at 1 and the menu at 2, so the menu is drawn above the darkened table.
    EXPECT_EQ(dimmer->getLocalZOrder(), 1);
    engine::Node* menu = scene().getChildByTag(MainScene::kTagPlayMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 2);
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    EXPECT_EQ(menu->getChildren()[0]->getTag(), MainScene::kTagRetryButton);
    EXPECT_EQ(menu->getChildByTag(MainScene::kTagNewGameButton)->getPosition(),
              engine::Vec2(160.f, 175.f));
    EXPECT_EQ(menu->getChildByTag(MainScene::kTagCancelButton)->pictureName(), "bt/cancel.png");
    advance(0.3f);
    EXPECT_EQ(menu->getOpacity(), 255) << "faded in";

    pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagCancelButton);
    EXPECT_EQ(scene().getSceneState(), kInPlay);
    EXPECT_TRUE(scene().getIsButtonEnabled());
    EXPECT_EQ(takeHostCalls(), (Strings{"showBannerAd(false)", "hideBannerAd(true)"}));
    // The dimmer is gone as soon as cancel is pressed, while the menu node fades and is looked for
    // only 0.3 seconds later.
    EXPECT_EQ(scene().getChildByTag(MainScene::kTagPlayMenuDimmer), nullptr);
    advance(0.3f);
    EXPECT_EQ(scene().getChildByTag(MainScene::kTagPlayMenu), nullptr);
    EXPECT_EQ(scene().getMoveHistory().size(), 0u);

    // Puts a move into the history, so that the empty history after the retry shows that the table
    // was really started over.
    tapColumn(0);
    pressBarButton(MainScene::kTagPlayMenuButton);
    advance(0.3f);
    pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagRetryButton);
    // The state falls back at once and the table is dealt anew, so the test has to wait for play
    // before it looks at the history.
    EXPECT_EQ(scene().getSceneState(), kNoGame);
    waitForPlay();
    EXPECT_TRUE(scene().getMoveHistory().empty());
    EXPECT_EQ(store().getInteger("GameCount", 0), 1) << "a retry is no new game";

    pressBarButton(MainScene::kTagPlayMenuButton);
    advance(0.3f);
    pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagNewGameButton);
    waitForPlay();
    EXPECT_EQ(store().getInteger("GameCount", 0), 2);
}

TEST_F(ButtonTest, ReopeningThePlayMenuWhileItFadesOutLeavesOneMenu) {
    startInPlay();
    pressBarButton(MainScene::kTagPlayMenuButton);
    advance(0.3f);
    pressMenuItem(MainScene::kTagPlayMenu, MainScene::kTagCancelButton);
    // No time passes between cancel and this press, so the first menu is still a child of the
    // scene, fading out, when the second is asked for.
    pressBarButton(MainScene::kTagPlayMenuButton);
    advance(0.3f);
    EXPECT_EQ(childrenTagged(MainScene::kTagPlayMenu), 1);
    // The Back key closes the open menu as cancel does, and here too the node goes after the fade.
    context().events().keyReleased(engine::KeyCode::Back);
    advance(0.3f);
    EXPECT_EQ(childrenTagged(MainScene::kTagPlayMenu), 0);
}

TEST_F(ButtonTest, JapaneseDevicesShowTheJapanesePlayMenuPictures) {
    startInPlay({.japanese = true});
    pressBarButton(MainScene::kTagPlayMenuButton);
    engine::Node* menu = scene().getChildByTag(MainScene::kTagPlayMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChildByTag(MainScene::kTagNewGameButton)->pictureName(), "bt/new_jp.png");
    EXPECT_EQ(menu->getChildByTag(MainScene::kTagRetryButton)->pictureName(), "bt/retry_jp.png");
    EXPECT_EQ(scene()
                  .getChildByTag(MainScene::kTagActionMenu)
                  ->getChildByTag(MainScene::kTagHelpButton)
                  ->pictureName(),
              "bt/help.png")
        << "the bar is the same in both languages";
}

// Plays a sorted deal by taps until the scene offers the button, then lets automatic mode finish
// it. The move counter is noted before the button is pressed and must be the same at the win,
// though the remaining cards have gone to the foundations by then.
TEST_F(ButtonTest, TheAutoPlaceButtonRisesFinishesTheGameAndUndoIsRefusedMeanwhile) {
    startInPlay({}, sortedLayout());
    // Play the columns until every card in them is face up.
    for (int i = 0; i < 60 && !scene().getIsAutoPlaceButtonOn(); ++i) {
        for (int c = 0; c < 7; ++c) {
            const auto& cards = dealer().getRowCards(c);
            // Taps a column only if the dealer's search sends its card to a cell. The break leaves
            // the inner loop, so the button is looked for again after each tap. A deal has 52
            // cards, so 60 rounds are enough, and a deal that gets stuck ends at the assertion
            // below instead of looping.
            if (!cards.empty() && isCellResult(dealer().searchCell(c, 0, false, false))) {
                tapColumn(c);
                break;
            }
        }
    }
    ASSERT_TRUE(scene().getIsAutoPlaceButtonOn());
    engine::Node* menu = scene().getChildByTag(MainScene::kTagAutoPlaceMenu);
    ASSERT_NE(menu, nullptr);
    advance(0.3f);
    // The item's position is relative to its menu, so it is converted before it is compared with a
    // place on the screen. The wait before it lets the rise finish.
    EXPECT_EQ(menu->convertToWorldSpace(menu->getChildByTag(1)->getPosition()),
              engine::Vec2(160.f, 66.f));
    const int moves = scene().getPlayMoveCount();

    pressMenuItem(MainScene::kTagAutoPlaceMenu, MainScene::kTagAutoPlaceButton);
    EXPECT_TRUE(scene().getIsAutoMode());
    EXPECT_FALSE(scene().getIsAutoPlaceButtonOn());
    advance(0.3f);
    EXPECT_EQ(scene().getChildByTag(MainScene::kTagAutoPlaceMenu), nullptr);
    // Automatic placement is running, so the history may grow during the press. The check below
    // therefore asks only that it has not shrunk, as an undo would make it do.
    const size_t history = scene().getMoveHistory().size();
    takeLog();
    pressBarButton(MainScene::kTagUndoButton);
    EXPECT_FALSE(logged(takeLog(), "called_redo"));
    EXPECT_GE(scene().getMoveHistory().size(), history);

    // Runs frame by frame, at most 1800 of them, so that a game that does not finish fails at the
    // next check instead of hanging.
    for (int i = 0; i < 60 * 30 && scene().getSceneState() != kWon; ++i) {
        frames(1);
    }
    EXPECT_EQ(scene().getSceneState(), kWon);
    EXPECT_EQ(foundationCards(), 52);
    EXPECT_EQ(scene().getPlayMoveCount(), moves) << "automatic placements are not counted";
}

TEST_F(ButtonTest, UndoingTheMoveThatOpenedTheLastCardTakesTheAutoPlaceButtonAway) {
    // A column is written with its top card first, so "Ah Kc" has the ace on top; SeenPile in the
    // robot's table model runs the other way, bottom card first.
    startInPlay({}, Layout{.columns = {"As", "Ah Kc"}});
    // Turn the face-down cards of the other columns up, so that the Kc under the Ah is the last
    // face-down card on the table.
    for (int c = 2; c < 7; ++c) {
        for (const auto& card : dealer().getRowCards(c)) {
            // Cards that are face up already are passed over, because the flip is meant only for
            // those lying face down.
            if (!card->getFaceSide()) {
                card->flip(0.f);
            }
        }
    }
    advance(0.1f);
    // Sends Ah to a foundation, which uncovers Kc. With no face-down card left in the columns the
    // button appears.
    tapColumn(1);
    ASSERT_TRUE(scene().getIsAutoPlaceButtonOn());
    // Takes the tap back through the scene instead of the bar button. The flag must drop at once,
    // while the menu node is given 0.3 seconds to leave.
    scene().runRedo(true);
    EXPECT_FALSE(scene().getIsAutoPlaceButtonOn());
    advance(0.3f);
    EXPECT_EQ(scene().getChildByTag(MainScene::kTagAutoPlaceMenu), nullptr);
}

// A hint lights the waste card that the last deal turned up; undo puts that card back in the stock.
// The hint goes with it: no flag left set over a table where nothing is lit.
TEST_F(ButtonTest, UndoClearsTheHintItsMoveWouldLeaveBehind) {
    // The seven column tops are all spades, so none of them goes on another, and none is an ace.
    // After one touch on the stock As lies on the waste, which gives the hint its waste card.
    startInPlay({.settingFlag = kDrawOneFlags},
                Layout{.columns = {"Ks", "Qs", "Js", "Ts", "9s", "8s", "7s"}, .stock = "As"});
    touchStock();
    settle();
    pressBarButton(MainScene::kTagHintButton);
    ASSERT_TRUE(scene().getIsHintShown());
    ASSERT_TRUE(dealer().getCellCards(kWasteCell).back()->getIsPickUp());

    pressBarButton(MainScene::kTagUndoButton);
    settle();
    ASSERT_TRUE(dealer().getCellCards(kWasteCell).empty()) << "back in the stock";
    EXPECT_FALSE(scene().getIsHintShown());
    // Collects every pile the lit card could be in: the stock, the columns and the cells. The cell
    // index runs to 6 along with the columns; the foundations and the waste use 0 to 4, and the
    // lists above them are empty. Pointers are kept, so the loop below looks at the dealer's own
    // cards.
    std::vector<const KlondikeDealer::CardList*> piles = {&dealer().getDeckCards()};
    for (int c = 0; c < 7; ++c) {
        piles.push_back(&dealer().getRowCards(c));
        piles.push_back(&dealer().getCellCards(c));
    }
    for (const auto* pile : piles) {
        for (const auto& card : *pile) {
            EXPECT_FALSE(card->getIsPickUp()) << nameOf(card->getCardID()) << " still lit";
        }
    }
    // A hint now is a fresh one: the ace is found again once it is dealt.
    touchStock();
    settle();
    pressBarButton(MainScene::kTagHintButton);
    EXPECT_TRUE(scene().getIsHintShown());
    EXPECT_TRUE(dealer().getCellCards(kWasteCell).back()->getIsPickUp());
}

// A control whose picture is missing from the pack keeps the size the game expects of it: a touch
// off its centre still presses it.
struct MissingPicture {
    const char* name;
    std::string file;
    int menuTag;
    int itemTag;
    std::function<bool(ButtonTest&)> pressed;
};

class MissingPictureTest : public ButtonTest,
                           public ::testing::WithParamInterface<MissingPicture> {};

// Starts the game without one picture, brings the control onto the table and touches it beside its
// centre. The effect named in the case tells whether the touch was taken.
TEST_P(MissingPictureTest, TheControlCanStillBePressed) {
    const MissingPicture& c = GetParam();
    startInPlay({.missingPictures = {c.file}}, sortedLayout());
    // The auto-place button is not there at the start, so the columns are played by taps until it
    // shows. The other two controls belong to the bar and can be touched straight away.
    if (c.menuTag == MainScene::kTagAutoPlaceMenu) {
        for (int i = 0; i < 60 && !scene().getIsAutoPlaceButtonOn(); ++i) {
            for (int column = 0; column < 7; ++column) {
                if (!dealer().getRowCards(column).empty() &&
                    isCellResult(dealer().searchCell(column, 0, false, false))) {
                    tapColumn(column);
                    break;
                }
            }
        }
        ASSERT_TRUE(scene().getIsAutoPlaceButtonOn());
        advance(0.3f);
    }
    engine::Node* menu = scene().getChildByTag(c.menuTag);
    ASSERT_NE(menu, nullptr);
    engine::Node* item = menu->getChildByTag(c.itemTag);
    ASSERT_NE(item, nullptr);
    // The touch lands 15 points to the side of the centre and 8 above it. It hits only if the
    // control is at least 30 wide and 16 high around that point, so one that shrank to nothing
    // without its picture would be missed.
    tapAt(menu->convertToWorldSpace(item->getPosition()) + engine::Vec2(15.f, 8.f));
    EXPECT_TRUE(c.pressed(*this));
    // Shows that the picture was really missing; without this check a mistyped file name would let
    // the case pass on the normal button.
    EXPECT_TRUE(logged(takeLog(), "missing picture: " + c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MissingPictureTest,
    ::testing::Values(MissingPicture{"AutoPlace", "bt/auto_place.png", MainScene::kTagAutoPlaceMenu,
                                     MainScene::kTagAutoPlaceButton,
                                     [](ButtonTest& t) { return t.scene().getIsAutoMode(); }},
                      MissingPicture{"PlayMenu", "bt/game.png", MainScene::kTagActionMenu,
                                     MainScene::kTagPlayMenuButton,
                                     [](ButtonTest& t) { return t.scene().getIsPlayMenuOpen(); }},
                      MissingPicture{"Hint", "bt/hint.png", MainScene::kTagActionMenu,
                                     MainScene::kTagHintButton,
                                     [](ButtonTest& t) { return t.scene().getIsHintShown(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One press on the bar: the settings to start with, the tag of the button, and the type the game
// manager must hold afterwards, 0 for draw three and 1 for draw one.
struct GameType {
    const char* name;
    int settingFlag;
    int button;
    int type;
};

class GameTypeTest : public ButtonTest, public ::testing::WithParamInterface<GameType> {};

TEST_P(GameTypeTest, TheDrawModeIsToldBeforeTheScreenOpens) {
    startInPlay({.settingFlag = GetParam().settingFlag});
    registerMenuScreens();
    // Neither expected type is 7, so a type left over from before cannot pass for one written by
    // the press.
    GameManager::getInstance()->setGameType(7);
    takeHostCalls();
    pressBarButton(GetParam().button);
    // Checked before any time passes, because the type has to be set by the press itself and not
    // when the screen is shown.
    EXPECT_EQ(GameManager::getInstance()->getGameType(), GetParam().type);
    advance(0.6f);
    EXPECT_EQ(scenes(), 2u);
    // The flag marks the options screen alone; after the help button it must stay clear although a
    // second scene is on the stage.
    EXPECT_EQ(scene().getIsOptionOpened(), GetParam().button == MainScene::kTagOptionButton);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GameTypeTest,
    ::testing::Values(GameType{"OptionsDrawThree", kDrawThreeFlags, MainScene::kTagOptionButton, 0},
                      GameType{"OptionsDrawOne", kDrawOneFlags, MainScene::kTagOptionButton, 1},
                      GameType{"HelpDrawThree", kDrawThreeFlags, MainScene::kTagHelpButton, 0},
                      GameType{"HelpDrawOne", kDrawOneFlags, MainScene::kTagHelpButton, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, ReturningFromHelpShowsTheBannerAndChangesNothingElse) {
    startInPlay();
    registerMenuScreens();
    pressBarButton(MainScene::kTagHelpButton);
    advance(0.6f);
    // The store now says draw one while the table plays draw three. If the return from help
    // applied the options as well, the last check would see the draw mode change.
    store().setInteger("settingFlag", kDrawOneFlags);
    takeHostCalls();
    GameManager::getInstance()->closeHelpView();
    advance(0.6f);
    EXPECT_EQ(takeHostCalls(), (Strings{"showBannerAd(false)"}));
    EXPECT_TRUE(scene().getIsDrawThree()) << "options are applied only after the options screen";
}

// The options screen's return: what the scene applies.
struct OptionReturn {
    const char* name;
    int before;
    int after;
    bool moveFirst;
    std::function<void(ButtonTest&, const Table& before)> check;
};

class OptionReturnTest : public ButtonTest, public ::testing::WithParamInterface<OptionReturn> {};

TEST_P(OptionReturnTest, TheSceneAppliesWhatChanged) {
    const OptionReturn& c = GetParam();
    startInPlay({.settingFlag = c.before}, Layout{.columns = {"As"}});
    registerMenuScreens();
    if (c.moveFirst) {
        tapColumn(0);
    }
    // Taken after the optional move, so a difference found later comes from the options and not
    // from the tap.
    const Table before = table();
    takeLog();
    takeHostCalls();
    roundTripOptions([&] { store().setInteger("settingFlag", c.after); });
    // Cards may be on their way to new places, and the checks compare resting positions, so the
    // table has to come to rest first.
    settle();
    EXPECT_EQ(scene().getSceneState(), kInPlay);
    EXPECT_TRUE(scene().getIsButtonEnabled());
    EXPECT_FALSE(scene().getIsOptionOpened());
    c.check(*this, before);
}

// Compares the columns alone, since the stock and the waste may change sides. The whole table is
// printed on a failure.
void expectSameColumns(ButtonTest& t, const Table& before) {
    EXPECT_EQ(t.table().columns, before.columns) << t.table().describe();
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionReturnTest,
    ::testing::Values(
        OptionReturn{"OnlyLeftHandedMovesOnlyTheTopRow", kDrawThreeFlags,
                     kDrawThreeFlags & ~kLeftHandedBit, false,
                     [](ButtonTest& t, const Table& before) {
                         EXPECT_TRUE(t.scene().getIsLeftHanded());
                         EXPECT_TRUE(t.dealer().getIsDeckLeft());
                         EXPECT_FALSE(t.dealer().getIsReverse());
                         expectSameColumns(t, before);
                         // The stock now stands at the left edge, at x = 24, and keeps to the top
                         // of the screen. The log line checked next belongs to the reverse layout
                         // change, so its absence shows that the columns were not laid out again.
                         EXPECT_EQ(t.table().stock.back().rest, engine::Vec2(24.f, 457.f));
                         EXPECT_FALSE(t.logged(t.takeLog(), "check_next_type"));
                     }},
        OptionReturn{"ReverseLaysOutTheWholeTable", kDrawThreeFlags, kDrawThreeFlags & ~kReverseBit,
                     false,
                     [](ButtonTest& t, const Table&) {
                         EXPECT_TRUE(t.scene().getIsReverseType());
                         EXPECT_TRUE(t.dealer().getIsReverse());
                         EXPECT_FALSE(t.dealer().getIsDeckLeft());
                         // In the reverse layout the first column starts at y = 202; the next case
                         // finds the stock below it, at y = 111.
                         EXPECT_EQ(t.table().columns[0].front().rest, engine::Vec2(24.f, 202.f));
                         EXPECT_TRUE(t.logged(t.takeLog(), "check_next_type"));
                     }},
        OptionReturn{"ReverseTakesTheLeftHandedOptionAlong", kDrawThreeFlags,
                     kDrawThreeFlags & ~kReverseBit & ~kLeftHandedBit, false,
                     [](ButtonTest& t, const Table&) {
                         EXPECT_TRUE(t.dealer().getIsReverse());
                         EXPECT_TRUE(t.dealer().getIsDeckLeft());
                         EXPECT_TRUE(t.scene().getIsLeftHanded());
                         // Both options show in one position: x = 24 comes from the left-handed
                         // layout and y = 111 from the reverse one.
                         EXPECT_EQ(t.table().stock.back().rest, engine::Vec2(24.f, 111.f));
                     }},
        OptionReturn{"DrawModeBeforeTheFirstMoveMovesTheGameCount", kDrawThreeFlags, kDrawOneFlags,
                     false,
                     [](ButtonTest& t, const Table&) {
                         EXPECT_FALSE(t.scene().getIsDrawThree());
                         EXPECT_FALSE(t.scene().getIsRecordInvalid());
                         // The start counted one draw-three game. As no move has been made, that
                         // game passes to the other count, 1 and none becoming 0 and 1. The
                         // default of -1 tells a stored 0 from a missing entry.
                         EXPECT_EQ(t.store().getInteger("GameCount", -1), 0);
                         EXPECT_EQ(t.store().getInteger("SingleGameCount", -1), 1);
                     }},
        OptionReturn{"DrawModeAfterAMoveMakesTheRecordsInvalid", kDrawOneFlags, kDrawThreeFlags,
                     true,
                     [](ButtonTest& t, const Table&) {
                         EXPECT_TRUE(t.scene().getIsDrawThree());
                         EXPECT_TRUE(t.scene().getIsRecordInvalid());
                         // The game was counted as draw one at the start and stays there after the
                         // move. GameCount reads as the default -1 because nothing was stored
                         // under it.
                         EXPECT_EQ(t.store().getInteger("SingleGameCount", -1), 1);
                         EXPECT_EQ(t.store().getInteger("GameCount", -1), -1);
                     }},
        OptionReturn{"PanelSwitchedOff", kDrawThreeFlags, kDrawThreeFlags | kHideParamBit, false,
                     [](ButtonTest& t, const Table& before) {
                         EXPECT_FALSE(t.scene().getIsShowParam());
                         EXPECT_FALSE(t.scene().getParameterLayer()->isVisible());
                         expectSameColumns(t, before);
                     }},
        OptionReturn{"RatioSwitchedOn", kDrawThreeFlags, kDrawThreeFlags & ~kHideRateBit, false,
                     [](ButtonTest& t, const Table&) {
                         EXPECT_TRUE(t.scene().getIsShowRate());
                         EXPECT_TRUE(t.scene().getParameterLayer()->isVisible());
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, SwitchingEffectsOnPreloadsThemOnce) {
    startInPlay();
    registerMenuScreens();
    // Counts the calls that begin with the preload name; rfind with position 0 tests the start of
    // the text alone. takeCalls hands the calls over and clears them, so each count covers the
    // time since the one before.
    auto preloads = [this] {
        int count = 0;
        for (const std::string& call : audio().takeCalls()) {
            count += call.rfind("preloadEffect(", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(preloads(), 0) << "effects are off on a first run";
    roundTripOptions([this] { store().setInteger("SoundSetting", 2); });
    EXPECT_TRUE(scene().getIsSeOn());
    EXPECT_TRUE(scene().getIsSeLoaded());
    EXPECT_EQ(preloads(), 2);
    roundTripOptions([this] { store().setInteger("SoundSetting", 0); });
    EXPECT_FALSE(scene().getIsSeOn());
    roundTripOptions([this] { store().setInteger("SoundSetting", 2); });
    EXPECT_TRUE(scene().getIsSeOn());
    // Covers both visits since the last count: switching the effects off and on again must not
    // load them a second time.
    EXPECT_EQ(preloads(), 0) << "loaded once";
}

// A stored 1 means music without effects and 0 neither. The playing flag has to follow the setting
// in both directions, so the test switches the music on and then off.
TEST_F(ButtonTest, SwitchingMusicInTheOptionsIsTakenAsPlaying) {
    startInPlay();
    registerMenuScreens();
    roundTripOptions([this] { store().setInteger("SoundSetting", 1); });
    EXPECT_TRUE(scene().getIsBgmOn());
    EXPECT_TRUE(scene().getIsBgmPlaying());
    roundTripOptions([this] { store().setInteger("SoundSetting", 0); });
    EXPECT_FALSE(scene().getIsBgmOn());
    EXPECT_FALSE(scene().getIsBgmPlaying());
}

}  // namespace
}  // namespace klondike::testing
