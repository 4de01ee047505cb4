/*
 * Drives check boxes, scroll views, menu items and labels through the fixture's simulated touches
 * and frames, and reads the results from the widgets, the draw list or the JSON description of the
 * tree. Helpers put a widget in the scene, the touch calls act on it, and frames let glides and
 * bounces run. In the scroll view tests the content is 1000 units high behind a 400 unit window,
 * so the scrolled distance rests between 0 at the top and 600 at the bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/check_box.h"
#include "engine/draw_list.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/node_json.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using engine::CheckBox;
using engine::Node;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using enginetest::EngineTest;

class WidgetsTest : public EngineTest {
  protected:
    // A 40 x 40 check box at (100, 100) (its pictures are missing: the size is set by hand).
    CheckBox* checkBox(std::vector<bool>* fired) {
        CheckBox* box = CheckBox::create("b.png", "bs.png", "c.png", "b.png", "c.png");
        box->setContentSize(Size(40, 40));
        box->setPosition(100, 100);
        // The listener keeps the caller's pointer, so the vector has to live as long as the box
        // can still fire.
        box->addEventListener([fired](CheckBox*, bool selected) { fired->push_back(selected); });
        scene()->addChild(box);
        return box;
    }

    // A vertical scroll view of 320 x 400 at (0, 0) over 1000 units of content, with a menu item
    // 50 units above the content's bottom.
    ScrollView* scrollView(bool bounce) {
        ScrollView* view = ScrollView::create();
        view->setDirection(ScrollView::Direction::Vertical);
        view->setBounceEnabled(bounce);
        view->setInnerContainerSize(Size(320, 1000));
        view->setContentSize(Size(320, 400));
        view->setPosition(0, 0);
        auto* item = engine::MenuItemImage::create("r.png", "r.png", [this](auto*) { ++fired_; });
        item->setContentSize(Size(100, 40));
        item->setPosition(160, 50);
        auto* menu = engine::Menu::create({item});
        menu->setPosition(Vec2::ZERO);
        view->addChild(menu);
        scene()->addChild(view);
        return view;
    }

    // Moves the finger in equal steps with a frame after each, so the view sees a steady motion
    // and not one jump. The count starts at 1 and the last move lands exactly on toY: from 300 to
    // 100 in 10 steps gives 280, 260 and so on down to 100.
    void drag(float x, float fromY, float toY, int steps) {
        down(x, fromY);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            move(x, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps));
            frames(1);
        }
        up(x, toY);
        frames(1);
    }

    // How often the menu item in the scroll view was activated; gtest builds a new fixture for
    // each test, so it starts at 0.
    int fired_ = 0;
};

TEST_F(WidgetsTest, ACheckBoxTogglesOnATapAndFiresItsListener) {
    std::vector<bool> fired;
    CheckBox* box = checkBox(&fired);
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(fired.empty()) << "setting the initial state fires nothing";
    tap(100, 100);
    EXPECT_FALSE(box->isSelected());
    tap(110, 90);
    EXPECT_TRUE(box->isSelected());
    // The box began selected, so the first tap reports false and the second true; the listener is
    // given the state after the toggle.
    EXPECT_EQ(fired, (std::vector<bool>{false, true}));
}

TEST_F(WidgetsTest, ACheckBoxIgnoresTouchesThatEndOffItOrWhileDisabled) {
    std::vector<bool> fired;
    CheckBox* box = checkBox(&fired);
    down(100, 100);
    EXPECT_TRUE(box->isPressed());
    // The finger leaves the box before it lifts, which gives up the press without a toggle. The
    // tap after it starts off the box as well, and the last one hits the box while it is disabled.
    move(200, 200);
    up(200, 200);
    tap(300, 300);
    box->setEnabled(false);
    tap(100, 100);
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(fired.empty());
}

TEST_F(WidgetsTest, ACheckBoxSwallowsItsTouchesFromTheLayerBehind) {
    std::vector<bool> fired;
    Node* layer = engine::Layer::create();
    scene()->addChild(layer);
    int layerTouches = 0;
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++layerTouches;
        return true;
    };
    context().events().addListener(listener, layer);
    CheckBox* box = checkBox(&fired);
    // The helper has already put the box in the scene, so it is taken out before it gets the layer
    // as its new parent. As the layer's child it lies in front of the layer's own listener.
    box->removeFromParentAndCleanup(false);
    layer->addChild(box);
    tap(100, 100);
    EXPECT_EQ(layerTouches, 0);
    // A tap beside the box does reach the layer, which shows that the zero above comes from the
    // box taking the touch and not from a listener that never hears anything.
    tap(250, 250);
    EXPECT_EQ(layerTouches, 1);
}

TEST_F(WidgetsTest, AScrollViewStartsAtTheTopAndScrollsByDragging) {
    ScrollView* view = scrollView(true);
    // At the top the content's upper edge meets the window's, so its lower edge is 600 units below
    // the window's bottom. Scrolling down raises the container from -600 towards 0.
    EXPECT_EQ(view->getInnerContainer()->getPositionY(), 400.0f - 1000.0f);
    EXPECT_EQ(view->getScrolledFromTop(), 0.0f);
    ASSERT_EQ(view->getInnerContainer()->getChildrenCount(), 1u) << "children go inside";
    down(160, 100);
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        move(160, 100.0f + 20.0f * static_cast<float>(i));
        frames(1);
    }
    // The finger went up by 10 * 20 units, and the content followed it one to one.
    EXPECT_NEAR(view->getScrolledFromTop(), 200.0f, 1e-3);
    up(160, 300);
    frames(120);  // the content glides on a little and stops inside the range
    EXPECT_GT(view->getScrolledFromTop(), 200.0f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_LE(view->getScrolledFromTop(), 600.0f);
}

// The glide after a drag starts from the finger's last speed only if the finger was still moving
// when it lifted: held still first, the content stays where the finger left it.
TEST_F(WidgetsTest, AScrollViewGlidesOnlyWhenTheFingerLiftsWhileMoving) {
    struct Case {
        const char* name;
        int stillFrames;  // frames between the last move and the lift
        bool glides;
    };
    for (const Case& c : {Case{"LiftedMoving", 0, true}, Case{"AFramesPause", 2, true},
                          Case{"AQuarterSecond", 15, false}, Case{"ASecond", 60, false}}) {
        // Each case gets its own view, removed at the end of the loop, so that no earlier view is
        // left to take the next case's touches or carry over its scroll position.
        ScrollView* view = scrollView(true);
        down(160, 100);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            move(160, 100.0f + 20.0f * static_cast<float>(i));
            frames(1);
        }
        frames(c.stillFrames);
        const float held = view->getScrolledFromTop();
        up(160, 300);
        frames(120);
        // One unit of tolerance keeps a rounding difference from counting as a glide.
        EXPECT_EQ(view->getScrolledFromTop() > held + 1.0f, c.glides)
            << c.name << ": " << held << " -> " << view->getScrolledFromTop();
        EXPECT_FALSE(view->isAutoScrolling()) << c.name;
        view->removeFromParent();
    }
}

// A mouse wheel over the view scrolls it at once and stops at its ends; one elsewhere, or while
// a finger drags, moves nothing.
TEST_F(WidgetsTest, AScrollViewScrollsByTheWheelWithinItsEnds) {
    ScrollView* view = scrollView(true);
    const engine::Vec2 inside = pixel(160, 200);
    struct Turn {
        float units;
        float scrolled;  // from the top afterwards
    };
    // The turns add up: 48, then 148, then -200 stops at 0, and 10000 stops at 600. The wheel does
    // not overshoot even though this view has bounce enabled.
    for (const Turn& t :
         {Turn{48, 48}, Turn{100, 148}, Turn{-200, 0}, Turn{10000, 600}, Turn{1, 600}}) {
        context().events().scrolled(inside, t.units);
        EXPECT_NEAR(view->getScrolledFromTop(), t.scrolled, 1e-3) << "after " << t.units;
    }
    // The window ends at y 400. The view rests at 600, so a turn of -100 that got through would
    // show as 500.
    context().events().scrolled(pixel(160, 450), -100);  // above the view
    EXPECT_NEAR(view->getScrolledFromTop(), 600, 1e-3) << "a wheel outside the view";
    down(160, 100);
    context().events().scrolled(inside, -100);
    EXPECT_NEAR(view->getScrolledFromTop(), 600, 1e-3) << "a wheel while a finger is down";
    up(160, 100);
}

TEST_F(WidgetsTest, AScrollViewBouncesBackPastItsEnds) {
    ScrollView* view = scrollView(true);
    drag(160, 300, 100, 10);  // pull the top down
    // The content was already at its top, so pulling down makes the distance negative. Only 50 of
    // the finger's 200 units are asked for, which leaves room for the content to lag behind the
    // finger.
    EXPECT_LT(view->getScrolledFromTop(), -50.0f) << "a bounce lets the content follow";
    EXPECT_TRUE(view->isAutoScrolling());
    // Half a second of frames is enough for the return, which ends exactly on the limit.
    frames(30);
    EXPECT_EQ(view->getScrolledFromTop(), 0.0f);
    EXPECT_FALSE(view->isAutoScrolling());
    view->jumpToBottom();
    EXPECT_EQ(view->getScrolledFromTop(), 600.0f);
    drag(160, 100, 300, 10);  // push past the bottom
    EXPECT_GT(view->getScrolledFromTop(), 650.0f);
    frames(30);
    EXPECT_EQ(view->getScrolledFromTop(), 600.0f);
}

TEST_F(WidgetsTest, WithoutBounceTheScrollStopsAtItsEnds) {
    ScrollView* view = scrollView(false);
    drag(160, 300, 100, 10);
    EXPECT_EQ(view->getScrolledFromTop(), 0.0f);
}

TEST_F(WidgetsTest, AnItemInsideAScrollViewFiresOnATapButNotOnADrag) {
    ScrollView* view = scrollView(true);
    // 570 down from the top the item (50 above the content's bottom) spans y 0..40.
    view->jumpToPercentVertical(95);
    ASSERT_EQ(view->getScrolledFromTop(), 570.0f);
    tap(160, 20);
    EXPECT_EQ(fired_, 1);
    // A drag that starts and ends on the item (the item moves along with the finger) scrolls
    // and does not fire.
    drag(160, 20, 45, 5);
    // The finger moves up 25 units, which would take 570 to 595, still short of the end at 600.
    // The item then spans y 25..65, so the lift at 45 is on it, and it is the scrolling that keeps
    // it from firing.
    EXPECT_GT(view->getScrolledFromTop(), 585.0f);
    EXPECT_EQ(fired_, 1);
}

TEST_F(WidgetsTest, AnItemScrolledOutOfTheWindowCannotBeTouched) {
    ScrollView* view = scrollView(true);
    view->setPosition(0, 40);         // the window spans y 40..440
    // 92 percent of 600 is 552, so the container's bottom is at 40 - 600 + 552 = -8 and the item,
    // 30..70 in the content, lands on 22..62.
    view->jumpToPercentVertical(92);  // the item spans y 22..62, partly below the window
    ASSERT_NEAR(view->getScrolledFromTop(), 552.0f, 1e-3);
    ASSERT_NEAR(view->getInnerContainer()->convertToWorldSpace({160, 30}).y, 22.0f, 1e-3);
    // This point is on the item but below the window's edge at 40; the second tap, at 50, is
    // inside both.
    tap(160, 30);
    EXPECT_EQ(fired_, 0) << "outside the window";
    tap(160, 50);
    EXPECT_EQ(fired_, 1);
}

TEST_F(WidgetsTest, ScrollingToAPercentAndTheClipOfTheWindow) {
    ScrollView* view = scrollView(true);
    view->scrollToPercentVertical(50, 0.3f, true);
    // 0.3 seconds is 18 frames at 60 a second, and half of the 600 unit range is 300.
    frames(18);
    EXPECT_EQ(view->getScrolledFromTop(), 300.0f);
    const auto& commands = stage().buildDrawList().commands();
    ASSERT_FALSE(commands.empty());
    // The clip opens before the first thing drawn and closes after the last, so the content is cut
    // to the window.
    EXPECT_EQ(commands.front().kind, engine::DrawCommand::Kind::PushClip);
    EXPECT_EQ(commands.front().clip, engine::Rect(0, 0, 320, 400));
    EXPECT_EQ(commands.back().kind, engine::DrawCommand::Kind::PopClip);
}

// A font backend with predictable sizes: half the font size per byte wide and one font size high,
// so "abcd" at 10 measures 20 x 10. It remembers the font name it was last asked for, to show that
// the label passes it on.
class FixedFonts : public engine::FontBackend {
  public:
    Size measure(const std::string& utf8, const std::string& font, float size) override {
        last = font;
        return Size(static_cast<float>(utf8.size()) * size * 0.5f, size);
    }
    std::string last;
};

TEST_F(WidgetsTest, LabelsMeasureWithTheBackendOrEstimate) {
    // No backend is set yet, so the size is estimated at 0.6 of the font size per character, the
    // space included, and 1.2 high: 75.6 x 25.2 here.
    engine::Label* estimated = engine::Label::create("Draw 3", "HiraKakuProN-W6", 21);
    EXPECT_NEAR(estimated->getContentSize().width, 6 * 0.6f * 21, 1e-3);
    EXPECT_NEAR(estimated->getContentSize().height, 1.2f * 21, 1e-3);
    // Code points, not bytes: three Japanese characters.
    EXPECT_NEAR(engine::Label::estimateSize("効果音", 10).width, 18.0f, 1e-3);
    FixedFonts fonts;
    context().setFontBackend(&fonts);
    engine::Label* measured = engine::Label::create("abcd", "HiraKakuProN-W6", 10);
    EXPECT_EQ(measured->getContentSize(), Size(20, 10));
    EXPECT_EQ(fonts.last, "HiraKakuProN-W6");
    measured->setColor(engine::Color3(50, 50, 50));
    measured->setPosition(100, 100);
    scene()->addChild(measured);
    const auto& commands = stage().buildDrawList().commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::DrawCommand::Kind::Text);
    EXPECT_EQ(commands[0].text, "abcd");
    EXPECT_EQ(commands[0].fontSize, 10.0f);
    EXPECT_EQ(commands[0].color, engine::Color4(50, 50, 50, 255));
    // The label is centred on its position: half of 20 x 10 taken from (100, 100) gives (90, 95).
    EXPECT_EQ(commands[0].corners[0], Vec2(90, 95));
    // The backend is a local of this test and the context was given its address, so it is unset
    // before the object goes away.
    context().setFontBackend(nullptr);
}

TEST_F(WidgetsTest, TheTreeDescribesKindsPicturesAndTexts) {
    Node* layer = engine::Layer::create();
    layer->setTag(2);
    scene()->addChild(layer, 1);
    engine::Label* label = engine::Label::create("Say \"hi\"", "f", 10);
    layer->addChild(label, 0, 7);
    engine::Sprite* sprite = engine::Sprite::create("bt/help.png");
    // Added after the label but with a lower z, so the order in which children were added would
    // give the opposite of what is checked below.
    layer->addChild(sprite, -1);
    const std::string json = engine::NodeJson::describe(*scene());
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix. The scene was given no tag and reports -1.
    EXPECT_EQ(json.rfind("{\"kind\":\"scene\",\"tag\":-1,\"z\":0,\"x\":0,\"y\":0,", 0), 0u) << json;
    EXPECT_NE(json.find("{\"kind\":\"layer\",\"tag\":2,\"z\":1,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"text\":\"Say \\\"hi\\\"\""), std::string::npos) << json;
    // Children in drawing order: the sprite (z -1) before the label.
    const size_t picture = json.find("\"picture\":\"bt/help.png\"");
    const size_t text = json.find("\"kind\":\"label\"");
    ASSERT_NE(picture, std::string::npos) << json;
    EXPECT_LT(picture, text);
}

}  // namespace
