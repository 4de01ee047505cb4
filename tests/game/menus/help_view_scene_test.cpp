/*
 * Drives the help screen through the real touch and frame clock of the menu fixture and checks
 * what the player sees and what ends up saved. Each test starts the game first, with a design, a
 * language and sometimes seeded records, then opens the help screen, and only then looks up its
 * nodes. The lookups walk the live node tree afresh on every call, so their results follow the
 * screen's current state. Layout tests run for each language and design pair, reset tests for each
 * draw mode, and the remaining tests use one design to cover scrolling, touches and message
 * timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/image_header.h"
#include "engine/image_view.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "game/app/game_manager.h"
#include "game/menus/help_view_scene.h"
#include "menu_fixture.h"

namespace klondike::testing {
namespace {

constexpr char kMessageEn[] = "The records are initialized";
constexpr char kMessageJa[] = "記録がリセットされました";

// Finds the screen's parts by tag or by type. The helpers chain from help() downwards without null
// checks, so the help screen must be open before any of them is used.
class HelpViewTest : public MenuTest {
  protected:
    HelpViewScene* help() { return screen<HelpViewScene>(); }
    engine::ScrollView* scroll() {
        return dynamic_cast<engine::ScrollView*>(help()->getChildByTag(2));
    }
    engine::ImageView* picture() {
        return dynamic_cast<engine::ImageView*>(scroll()->getInnerContainer()->getChildByTag(3));
    }
    // The menu has no tag to look up here, so the first child of menu type in the scrolled content
    // is taken; null when there is none.
    engine::Menu* resetMenu() {
        for (const auto& child : scroll()->getInnerContainer()->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) {
                return menu;
            }
        }
        return nullptr;
    }
    // Null unless the menu holds exactly one item, so a second button would fail the layout test's
    // null check instead of going unnoticed.
    engine::MenuItemImage* resetButton() {
        engine::Menu* menu = resetMenu();
        if (menu == nullptr || menu->getChildren().size() != 1) {
            return nullptr;
        }
        return dynamic_cast<engine::MenuItemImage*>(menu->getChildren().front().get());
    }
    // Where the reset button's centre is on the screen now.
    engine::Vec2 resetButtonOnScreen() {
        engine::MenuItemImage* button = resetButton();
        // The button's position is relative to its menu, so the menu does the conversion. The
        // result changes with every scroll and must be read again after one.
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }
    // Scrolls to the bottom of the content (where the reset button is) and taps the button.
    void pressReset() {
        scroll()->jumpToBottom();
        tap(resetButtonOnScreen());
    }
    // The reset messages on the screen, oldest first.
    std::vector<engine::Label*> messages() {
        // Picks out labels that are direct children of the screen. The bar and the scrolling view
        // are of other types, so the reset messages are what remains.
        std::vector<engine::Label*> found;
        for (const auto& child : help()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                found.push_back(label);
            }
        }
        return found;
    }
    // Drags from one point to another in `steps` moves of one frame each, then releases.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps) {
        // The frame between the press and the first move lets the touch register as resting before
        // it travels. The last move has t = 1 and lands on the end point, so the release adds no
        // movement: 100 to 400 in 20 steps is 15 units a frame.
        press(from);
        frames(1);
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            moveTo(from + (to - from) * t);
            frames(1);
        }
        release(to);
    }
};

// What one language is expected to show. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct HelpLanguage {
    const char* name;
    bool japanese;
    const char* picture;
    const char* button;
    const char* bar;
    const char* message;
};

const HelpLanguage kLanguages[] = {
    {"english", false, "howto/help_view_en.png", "bt/record_reset.png", "howto/help_bar_en.png",
     kMessageEn},
    {"japanese", true, "howto/help_view.png", "bt/record_reset_jp.png", "howto/help_bar.png",
     kMessageJa},
};

class HelpViewLayoutTest : public HelpViewTest,
                           public ::testing::WithParamInterface<std::tuple<HelpLanguage, Design>> {
};

TEST_P(HelpViewLayoutTest, HoldsTheHelpPictureAndTheResetButtonInTheScrollingView) {
    const auto& [language, design] = GetParam();
    start(design, language.japanese);
    openHelp();
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(help()->getColor(), (engine::Color3{255, 255, 255}));
    EXPECT_EQ(help()->getOpacity(), 255);

    engine::ScrollView* view = scroll();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), engine::ScrollView::Direction::Vertical);
    EXPECT_TRUE(view->isBounceEnabled());
    EXPECT_EQ(view->getPosition(), engine::Vec2(0.f, 0.f));
    // The top 40 units are left to the bar, whose centre is checked further down at 20 below the
    // top edge.
    EXPECT_EQ(view->getContentSize(), engine::Size(w(), h() - 40.f));

    engine::ImageView* image = picture();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pictureName(), language.picture);
    // The picture's own size at content scale 2, read from the pack's file.
    int pixelWidth = 0;
    int pixelHeight = 0;
    ASSERT_TRUE(engine::ImageHeader::readSize(
        std::string(KLONDIKE_PACK_DIR) + "/" + language.picture, pixelWidth, pixelHeight));
    // Two pixels make one unit, so a picture 640 pixels wide must come out 320 units wide. Reading
    // the size from the file lets the picture's height change without touching the test.
    const engine::Size pictureSize(pixelWidth / 2.f, pixelHeight / 2.f);
    EXPECT_EQ(pictureSize.width, 320.f);
    EXPECT_EQ(image->getContentSize(), pictureSize);
    // Centred at half its own size, the picture starts at the container's origin and fills it
    // exactly, which the equal container size then confirms.
    EXPECT_EQ(image->getPosition(), engine::Vec2(pictureSize.width / 2, pictureSize.height / 2));
    EXPECT_EQ(view->getInnerContainerSize(), pictureSize);

    engine::MenuItemImage* button = resetButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(resetMenu()->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(button->getNormalImage()->pictureName(), language.button);
    // The pressed state uses the same picture as the normal one.
    EXPECT_EQ(button->getSelectedImage()->pictureName(), language.button);
    EXPECT_FALSE(button->getNormalImage()->isMissing());
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    EXPECT_EQ(button->getPosition(), engine::Vec2(160.f, 50.f));
    // 50 units above the bottom edge of the scrolled content, wherever it is scrolled to.
    engine::Node* content = view->getInnerContainer();
    for (float percent : {0.f, 50.f, 100.f}) {
        view->jumpToPercentVertical(percent);
        const engine::Vec2 contentBottom = content->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        EXPECT_FLOAT_EQ(resetButtonOnScreen().y - contentBottom.y, 50.f) << percent << " %";
    }

    auto* bar = dynamic_cast<engine::Sprite*>(help()->getChildByTag(1));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pictureName(), language.bar);
    EXPECT_FALSE(bar->isMissing());
    EXPECT_EQ(bar->getPosition(), engine::Vec2(160.f, h() - 20.f));
    // The bar is drawn over the scrolling view.
    const auto& children = help()->getChildren();
    // An exact count, so that the order checks below cover all the children; no message may exist
    // before a reset.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].get(), view);
    EXPECT_EQ(children[1].get(), bar);
}

TEST_P(HelpViewLayoutTest, StartsWithTheTopOfThePictureUnderTheBar) {
    const auto& [language, design] = GetParam();
    start(design, language.japanese);
    openHelp();
    EXPECT_FLOAT_EQ(scroll()->getScrolledFromTop(), 0.f);
    const engine::Vec2 pictureTop =
        picture()->convertToWorldSpace(engine::Vec2(0.f, picture()->getContentSize().height));
    // The upper edge of the scrolling view, which is also the lower edge of the bar.
    EXPECT_FLOAT_EQ(pictureTop.y, h() - 40.f);
    // The reset button is far below, out of sight until the player scrolls down.
    EXPECT_LT(resetButtonOnScreen().y, 0.f);
}

TEST_P(HelpViewLayoutTest, ShowsTheResetMessageOfTheLanguage) {
    const auto& [language, design] = GetParam();
    start(design, language.japanese);
    openHelp();
    pressReset();
    const std::vector<engine::Label*> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    engine::Label* message = shown.front();
    EXPECT_EQ(message->getString(), language.message);
    EXPECT_EQ(message->getFontName(), "HiraKakuProN-W6");
    EXPECT_FLOAT_EQ(message->getFontSize(), 18.f);
    EXPECT_EQ(message->getColor(), (engine::Color3{0, 0, 0}));
    // The message is a child of the screen, not of the scrolled content, so it stays at this place
    // although the view has been scrolled to the bottom.
    EXPECT_EQ(message->getPosition(), engine::Vec2(160.f, 20.f));
    // Drawn over the scrolling view and the bar.
    EXPECT_EQ(help()->getChildren().back().get(), message);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndDesigns, HelpViewLayoutTest,
    ::testing::Combine(::testing::ValuesIn(kLanguages), ::testing::ValuesIn(kDesigns)),
    [](const ::testing::TestParamInfo<std::tuple<HelpLanguage, Design>>& info) {
        // Joins both parts, since a language or design name alone would repeat across the
        // combinations.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST_F(HelpViewTest, DraggingScrollsThePictureAndBouncesBackPastTheTop) {
    start(kTall);
    openHelp();
    // Pulling down at the top goes past the end while the finger is down, then springs back.
    press(engine::Vec2(100.f, 200.f));
    frames(1);
    for (int step = 1; step <= 10; ++step) {
        // The y axis points up, so a falling y is a downward pull: ten moves of 8 units, from 200
        // to 120, where the finger is then lifted.
        moveTo(engine::Vec2(100.f, 200.f - 8.f * static_cast<float>(step)));
        frames(1);
    }
    // Must be read before the release, because the spring-back clears the negative offset.
    EXPECT_LT(scroll()->getScrolledFromTop(), 0.f);
    release(engine::Vec2(100.f, 120.f));
    advance(1.f);
    EXPECT_FLOAT_EQ(scroll()->getScrolledFromTop(), 0.f);

    // Pushing the content up scrolls down into the picture.
    drag(engine::Vec2(100.f, 100.f), engine::Vec2(100.f, 400.f), 20);
    advance(2.f);
    // The finger travels 300 units. The looser bound leaves open exactly how much of that becomes
    // scrolling.
    EXPECT_GT(scroll()->getScrolledFromTop(), 250.f);
    EXPECT_NE(help(), nullptr) << "scrolling does not close the screen";
    EXPECT_FALSE(contains(takeLog(), "reset_button_pressed"));
}

TEST_F(HelpViewTest, TheButtonReachedByScrollingResetsTheRecords) {
    start(kTall, false, {{"ClearCount", 4}});
    openHelp();
    // Flick the content up until its bottom shows.
    const float bottom = scroll()->getInnerContainerSize().height - (h() - 40.f);
    // The limit of 12 flicks ends the loop if scrolling stalls, and the assertion after it then
    // reports the failure.
    for (int flick = 0; flick < 12 && scroll()->getScrolledFromTop() < bottom; ++flick) {
        drag(engine::Vec2(100.f, 60.f), engine::Vec2(100.f, 460.f), 10);
        // Lets the motion after the release settle, so that the offset is steady when the loop
        // tests it.
        advance(1.f);
    }
    ASSERT_FLOAT_EQ(scroll()->getScrolledFromTop(), bottom);
    // At the bottom the content's lower edge lies at y = 0, which puts the button at its own
    // height of 50.
    ASSERT_FLOAT_EQ(resetButtonOnScreen().y, 50.f);
    tap(resetButtonOnScreen());
    EXPECT_TRUE(contains(takeLog(), "reset_button_pressed"));
    EXPECT_EQ(persisted()["ClearCount"], "0");
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(HelpViewTest, ADragThatStartsOnTheButtonScrollsWithoutResetting) {
    start(kTall, false, {{"ClearCount", 4}});
    openHelp();
    scroll()->jumpToBottom();
    const engine::Vec2 on = resetButtonOnScreen();
    // From the bottom a downward drag has content to scroll back to, so this is a true scroll and
    // not a pull past the end.
    drag(on, engine::Vec2(on.x, on.y - 100.f), 10);
    advance(1.f);
    EXPECT_FALSE(contains(takeLog(), "reset_button_pressed"));
    EXPECT_EQ(persisted()["ClearCount"], "4");
    EXPECT_TRUE(messages().empty());
}

struct ResetCase {
    const char* name;
    int gameType;
    // The complete saved data expected after the reset. It is compared as a whole, so a key lost,
    // added or changed by mistake fails the test.
    Entries after;
};

class HelpViewResetTest : public HelpViewTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(HelpViewResetTest, ClearsTheWinsAndKeepsTheGameInProgressCountedInItsMode) {
    const ResetCase& c = GetParam();
    // All values are non-zero and different, so a record left alone, cleared or written under the
    // wrong key can be told apart.
    start(kTall, false,
          {{"ClearCount", 5},
           {"SingleClearCount", 3},
           {"GameCount", 9},
           {"SingleGameCount", 7},
           {"BestTime", 100},
           {"SingleBestTime", 200},
           {"BestScore", 900},
           {"SingleBestScore", 800},
           {"StartUpCount", 12},
           {"settingFlag", 92}});
    // The draw mode is the only input that differs between the cases; it decides which game count
    // restarts at 1.
    GameManager::getInstance()->setGameType(c.gameType);
    openHelp();
    pressReset();
    EXPECT_TRUE(contains(takeLog(), "reset_button_pressed"));
    EXPECT_EQ(persisted(), c.after);
}

// The entries a reset must leave as they were seeded above, in their saved text form.
const Entries kKept = {{"BestTime", "100"},    {"SingleBestTime", "200"},
                       {"BestScore", "900"},   {"SingleBestScore", "800"},
                       {"StartUpCount", "12"}, {"settingFlag", "92"}};

// The counts passed in share no key with kKept, so the insertion never meets an existing entry.
Entries keptWith(const Entries& counts) {
    Entries all = kKept;
    all.insert(counts.begin(), counts.end());
    return all;
}

// The seeded game counts of 9 and 7 become 1 and 0 in draw three, and 0 and 1 in draw one: the
// game being played still counts in its own mode.
INSTANTIATE_TEST_SUITE_P(DrawModes, HelpViewResetTest,
                         ::testing::Values(ResetCase{"drawThree", 0,
                                                     keptWith({{"ClearCount", "0"},
                                                               {"SingleClearCount", "0"},
                                                               {"GameCount", "1"},
                                                               {"SingleGameCount", "0"}})},
                                           ResetCase{"drawOne", 1,
                                                     keptWith({{"ClearCount", "0"},
                                                               {"SingleClearCount", "0"},
                                                               {"GameCount", "0"},
                                                               {"SingleGameCount", "1"}})}),
                         [](const ::testing::TestParamInfo<ResetCase>& info) {
                             return info.param.name;
                         });

TEST_F(HelpViewTest, TwoResetsWithinThreeSecondsShowTwoMessagesEachGoneThreeSecondsLater) {
    start(kTall, false, {{"ClearCount", 2}, {"GameCount", 6}});
    openHelp();
    scroll()->jumpToBottom();
    // Nothing scrolls after this, so one reading serves both presses.
    const engine::Vec2 button = resetButtonOnScreen();
    // Frames run since each press; a message counts its time from the frame after its press.
    int sinceFirst = 0;
    int sinceSecond = 0;
    // Advances both counters together. Each is set to zero at its own release, and sinceSecond
    // means nothing before that.
    auto run = [&](int count) {
        frames(count);
        sinceFirst += count;
        sinceSecond += count;
    };

    press(button);
    run(1);
    release(button);  // the first reset
    sinceFirst = 0;
    ASSERT_EQ(messages().size(), 1u);
    // Holds a reference so that the label outlives its removal from the screen and its parent can
    // still be checked then.
    const engine::RefPtr<engine::Label> first(messages().front());
    // 59 frames here and one while the finger is down make 60, one second, between the two
    // releases.
    run(59);
    press(button);
    run(1);
    release(button);  // the second reset, 1 s after the first
    sinceSecond = 0;
    ASSERT_EQ(sinceFirst, 60);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], first.get());
    // The second message lies exactly over the first instead of replacing or moving it.
    EXPECT_EQ(messages()[0]->getPosition(), messages()[1]->getPosition());
    EXPECT_EQ(messages()[1]->getString(), kMessageEn);
    const Strings log = takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "reset_button_pressed"), 2) << joined(log);
    // The second reset changes nothing further.
    EXPECT_EQ(persisted(), (Entries{{"ClearCount", "0"},
                                    {"SingleClearCount", "0"},
                                    {"GameCount", "1"},
                                    {"SingleGameCount", "0"}}));

    // Three seconds are 180 frames. With 60 already run, 119 more stop one frame short, and the
    // next single frame must remove the first message only.
    run(179 - sinceFirst);
    EXPECT_EQ(messages().size(), 2u) << sinceFirst << " frames after the first press";
    run(1);
    ASSERT_EQ(messages().size(), 1u) << "3 s after the first press";
    EXPECT_NE(messages()[0], first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    // The second counter stands at 120 now, so 59 more frames bring it to 179. The first message's
    // removal must not have shortened this one's time.
    run(179 - sinceSecond);
    EXPECT_EQ(messages().size(), 1u) << sinceSecond << " frames after the second press";
    run(1);
    EXPECT_TRUE(messages().empty()) << "3 s after the second press";
    EXPECT_NE(help(), nullptr) << "the screen stays";
}

}  // namespace
}  // namespace klondike::testing
