/*
 * Checks how the options and help screens close and open again, with the same tests for both.
 * ScreenCase holds the functions that differ, and the tests send taps and back keys through the
 * fixture and then look at the running scene and the number of scenes on the stage. One scene
 * means that only the game scene is left, two that a screen lies on top of it. Much of the work is
 * in input that arrives twice or during a transition, which must neither remove the game scene nor
 * stack a second screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/menu.h"
#include "engine/menu_item.h"
#include "game/app/game_manager.h"
#include "game/menus/help_view_scene.h"
#include "game/menus/option_view_scene.h"
#include "menu_fixture.h"

namespace klondike::testing {
namespace {

// Both screens close the same way; a row names one of them.
struct ScreenCase {
    const char* name;
    // open returns once the transition has ended, whereas call only starts it. The double-tap test
    // on the opening button uses call, because its second tap has to arrive during the transition.
    void (MenuTest::*open)();
    void (GameManager::*call)();
    bool (*isShown)(MenuTest&);
};

// The template gives both screens a check with the same plain signature, so a pointer to it fits
// into ScreenCase.
template <class Layer>
bool shows(MenuTest& test) {
    return test.screen<Layer>() != nullptr;
}

using ScreenClosingTest = MenuTest;

const ScreenCase kOptions{"options", &MenuTest::openOptions, &GameManager::callOptionView,
                          &shows<OptionViewScene>};
const ScreenCase kHelp{"help", &MenuTest::openHelp, &GameManager::callHelpView,
                       &shows<HelpViewScene>};
const ScreenCase kScreens[] = {kOptions, kHelp};

// A point relative to the top edge: (x, h - fromTop).
struct TouchCase {
    const char* name;
    float x;
    float fromTop;
    bool closes;
    bool offTheBar;  // logs "touch_pos_error"
};

// The bar closes from its middle rightwards, with x = 160 included and 159.5 not. Its left half
// does nothing but still counts as the bar, so only the points 41 units or more below the top edge
// log the error.
const TouchCase kTouches[] = {
    {"rightHalfOfBar", 240.f, 20.f, true, false},
    {"barAtTheMiddle", 160.f, 20.f, true, false},
    {"barRightEdge", 319.f, 2.f, true, false},
    {"leftHalfOfBar", 80.f, 20.f, false, false},
    {"barJustLeftOfTheMiddle", 159.5f, 20.f, false, false},
    {"justBelowTheBar", 240.f, 41.f, false, true},
    {"middleOfTheScreen", 240.f, 240.f, false, true},
    {"bottomOfTheScreen", 20.f, 470.f, false, true},
};

class ScreenTouchTest : public ScreenClosingTest,
                        public ::testing::WithParamInterface<std::tuple<ScreenCase, TouchCase>> {};

TEST_P(ScreenTouchTest, ClosesOnlyOnTheRightHalfOfTheTitleBar) {
    const auto& [screenCase, touch] = GetParam();
    // The points are made for the 480-unit design, where 470 from the top is 10 units above the
    // bottom edge.
    start(kShort);
    (this->*screenCase.open)();
    ASSERT_TRUE(screenCase.isShown(*this));

    tap(engine::Vec2(touch.x, h() - touch.fromTop));
    const Strings log = takeLog();
    EXPECT_TRUE(contains(log, "touch_began_called")) << joined(log);
    EXPECT_EQ(contains(log, "touch_pos_error"), touch.offTheBar) << joined(log);
    EXPECT_FALSE(contains(log, "bar_not_found"));
    // Waits long enough for a closing transition to finish, so that a screen still shown
    // afterwards is one that did not close.
    advance(0.6f);
    if (touch.closes) {
        EXPECT_EQ(runningTag(), kGameSceneTag);
        EXPECT_EQ(stage().sceneCount(), 1u);
    } else {
        EXPECT_TRUE(screenCase.isShown(*this));
        EXPECT_EQ(stage().sceneCount(), 2u);
    }
    EXPECT_FALSE(stage().hasEnded());
}

INSTANTIATE_TEST_SUITE_P(
    Points, ScreenTouchTest,
    ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kTouches)),
    [](const ::testing::TestParamInfo<std::tuple<ScreenCase, TouchCase>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

class ScreenKeyTest : public ScreenClosingTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenKeyTest, TheBackKeyClosesAndOtherKeysDoNot) {
    start(kTall);
    (this->*GetParam().open)();
    context().events().keyReleased(engine::KeyCode::Other);
    advance(0.6f);
    ASSERT_TRUE(GetParam().isShown(*this));

    backKey();
    EXPECT_TRUE(stage().isInTransition());
    advance(0.6f);
    EXPECT_EQ(runningTag(), kGameSceneTag);
    EXPECT_EQ(stage().sceneCount(), 1u);
}

// The first tap starts the close, and the later two hit the same point during the transition or
// soon after. If they closed something as well, the game scene would go too and the stage would
// end.
TEST_P(ScreenKeyTest, ADoubleTapOnTheCloseControlLeavesTheGameScene) {
    start(kTall);
    (this->*GetParam().open)();
    const engine::Vec2 close(240.f, h() - 20.f);
    tap(close);
    ASSERT_TRUE(stage().isInTransition());
    tap(close);
    advance(0.2f);
    tap(close);
    advance(1.f);
    EXPECT_EQ(stage().sceneCount(), 1u);
    EXPECT_EQ(runningTag(), kGameSceneTag);
    EXPECT_FALSE(stage().hasEnded());
}

TEST_P(ScreenKeyTest, ADoubleBackKeyLeavesTheGameScene) {
    start(kTall);
    (this->*GetParam().open)();
    backKey();
    ASSERT_TRUE(stage().isInTransition());
    backKey();
    advance(0.3f);
    backKey();
    advance(1.f);
    EXPECT_EQ(stage().sceneCount(), 1u);
    EXPECT_EQ(runningTag(), kGameSceneTag);
    EXPECT_FALSE(stage().hasEnded());
}

TEST_P(ScreenKeyTest, ABackKeyAndATapInTheSameFrameCloseOnce) {
    start(kTall);
    (this->*GetParam().open)();
    // The key event is sent without backKey(), which would run a frame before the tap. This way
    // the press arrives before any frame has passed.
    context().events().keyReleased(engine::KeyCode::Back);
    tap(engine::Vec2(240.f, h() - 20.f));
    advance(1.f);
    EXPECT_EQ(stage().sceneCount(), 1u);
    EXPECT_FALSE(stage().hasEnded());
}

// A button on the game scene that opens the screen, as the game scene's buttons do.
TEST_P(ScreenKeyTest, AQuickDoubleTapOnTheOpeningButtonPushesOneScreen) {
    start(kTall);
    const ScreenCase& screenCase = GetParam();
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        "bt/setting.png", "bt/setting.png",
        [&screenCase](engine::MenuItem*) { (GameManager::getInstance()->*screenCase.call)(); });
    const engine::Vec2 at(60.f, 30.f);
    button->setPosition(at);
    engine::Menu* menu = engine::Menu::create({button});
    // With the menu at the origin, the button's position is also its point on the screen, so
    // tap(at) hits it.
    menu->setPosition(engine::Vec2::ZERO);
    gameScene()->addChild(menu);
    frames(1);

    tap(at);
    ASSERT_TRUE(stage().isInTransition());
    tap(at);
    advance(0.2f);
    tap(at);
    advance(1.f);
    EXPECT_EQ(stage().sceneCount(), 2u);
    EXPECT_TRUE(screenCase.isShown(*this));
    // Once the screen shows, the game scene's button beneath is out of reach.
    tap(at);
    // The point is 568 - 30 = 538 units below the top edge, far off the title bar, so this tap
    // does not close the screen either.
    advance(1.f);
    EXPECT_EQ(stage().sceneCount(), 2u);
}

// The screen that opens from the game scene closes back to it, and can be opened again.
TEST_P(ScreenKeyTest, OpensAgainAfterClosing) {
    start(kTall);
    const ScreenCase& screenCase = GetParam();
    for (int round = 0; round < 2; ++round) {
        (this->*screenCase.open)();
        ASSERT_TRUE(screenCase.isShown(*this)) << "round " << round;
        backKey();
        advance(0.6f);
        ASSERT_EQ(runningTag(), kGameSceneTag) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenKeyTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace klondike::testing
