/*
 * Pins down who hears a touch, a key or a custom event, and in which order. Most cases hang
 * recording listeners on nodes of a running scene, send input through the fixture and compare the
 * collected lines with the exact sequence expected, so a surplus call fails as much as a missing
 * one. The fixture's helpers take design units and turn them into surface pixels; the tests on
 * locations and frame edges hand pixels to the events object directly. Later cases change the
 * listeners while a dispatch is under way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using engine::Event;
using engine::Layer;
using engine::Node;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;
using enginetest::EngineTest;
using Lines = std::vector<std::string>;

class EventsTest : public EngineTest {
  protected:
    // A touch listener that records its calls under name and claims when told to.
    TouchListener* recorder(const std::string& name, bool claim, bool swallow) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The return value is the claim. Name and claim are captured by value because the listener
        // outlives this call, while the lines go to the fixture's shared calls_.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls_.push_back(name + ".began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) {
            calls_.push_back(name + ".moved");
        };
        listener->onTouchEnded = [this, name](Touch*, Event*) {
            calls_.push_back(name + ".ended");
        };
        return listener;
    }
    Lines take() {
        Lines out;
        // Swapping empties calls_, so a later expectation in the same test sees only what came
        // after this one.
        out.swap(calls_);
        return out;
    }

    // A menu with one 40 x 40 item centred at (100, 100), above a layer with its own listener.
    engine::MenuItem* menuOverLayer() {
        Layer* layer = Layer::create();
        scene()->addChild(layer);
        // This listener claims without swallowing, so a touch that the menu lets through shows up
        // as layer lines.
        context().events().addListener(recorder("layer", true, false), layer);
        auto* item = engine::MenuItemImage::create(
            "none.png", "none.png", [this](auto*) { calls_.push_back("item.fired"); });
        // The size is set by hand so that the area to hit is known: 80 to 120 in both directions.
        item->setContentSize(engine::Size(40, 40));
        item->setPosition(100, 100);
        auto* menu = engine::Menu::create({item});
        // With the menu at the origin, the item's position is also its place in the design, where
        // the tests touch.
        menu->setPosition(Vec2::ZERO);
        // As a child of the layer the menu is in front of it, and gets the touch first.
        layer->addChild(menu);
        return item;
    }

    Lines calls_;
};

TEST_F(EventsTest, OnlyAClaimedTouchGetsMovedAndEnded) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene()->addChild(a);
    scene()->addChild(b);
    context().events().addListener(recorder("back", true, false), a);
    // The node added later is in front, so its listener is asked first. It declines, and therefore
    // hears neither the move nor the end, while the touch goes on to the one behind.
    context().events().addListener(recorder("front", false, false), b);
    down(10, 10);
    move(20, 20);
    up(20, 20);
    EXPECT_EQ(take(), (Lines{"front.began", "back.began", "back.moved", "back.ended"}));
}

TEST_F(EventsTest, ASwallowingClaimHidesTheTouchFromLowerListeners) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene()->addChild(a);
    scene()->addChild(b);
    context().events().addListener(recorder("back", true, false), a);
    // Both listeners are willing to claim; only the swallow flag of the front one keeps the back
    // one from being asked at all.
    context().events().addListener(recorder("front", true, true), b);
    down(10, 10);
    up(10, 10);
    EXPECT_EQ(take(), (Lines{"front.began", "front.ended"}));
}

TEST_F(EventsTest, AMenuAboveALayerTakesTouchesOnItsItemsOnly) {
    engine::MenuItem* item = menuOverLayer();
    down(100, 100);
    EXPECT_TRUE(item->isSelected());
    up(100, 100);
    EXPECT_FALSE(item->isSelected());
    // No layer line may appear here, although the layer's listener would have claimed the touch.
    EXPECT_EQ(take(), Lines{"item.fired"}) << "the menu swallows what it claims";

    down(200, 300);
    up(200, 300);
    EXPECT_EQ(take(), (Lines{"layer.began", "layer.ended"})) << "off the item the layer gets it";
}

TEST_F(EventsTest, AMenuItemFiresOnlyWhenTheTouchEndsOnIt) {
    engine::MenuItem* item = menuOverLayer();
    down(100, 100);
    move(200, 200);
    EXPECT_FALSE(item->isSelected()) << "the press follows the finger";
    // The first touch ends off the item and must not fire. The second also leaves but comes back
    // to (101, 99) before it ends, so exactly one line is expected from the two.
    up(200, 200);
    down(100, 100);
    move(200, 200);
    move(101, 99);
    EXPECT_TRUE(item->isSelected());
    up(101, 99);
    EXPECT_EQ(take(), Lines{"item.fired"});
}

TEST_F(EventsTest, HiddenOrDisabledItemsAndMenusDoNotClaim) {
    // Each row switches off a single thing, so a failing row names the condition that was not
    // respected.
    struct Case {
        const char* name;
        bool itemVisible, itemEnabled, menuVisible, menuEnabled, layerVisible;
    };
    const Case cases[] = {
        {"hidden item", false, true, true, true, true},
        {"disabled item", true, false, true, true, true},
        {"hidden menu", true, true, false, true, true},
        {"disabled menu", true, true, true, false, true},
        {"hidden ancestor", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous round's layer, whose listener could otherwise record this round's
        // touch as well.
        scene()->removeAllChildren();
        engine::MenuItem* item = menuOverLayer();
        // The item's parent is the menu and the menu's parent the layer, as menuOverLayer built
        // them.
        auto* menu = static_cast<engine::Menu*>(item->getParent());
        item->setVisible(c.itemVisible);
        item->setEnabled(c.itemEnabled);
        menu->setVisible(c.menuVisible);
        menu->setEnabled(c.menuEnabled);
        menu->getParent()->setVisible(c.layerVisible);
        down(100, 100);
        up(100, 100);
        // The same lines are expected with the layer itself hidden: hiding it stops the menu
        // inside it from claiming, but not the layer's own listener from hearing the touch.
        EXPECT_EQ(take(), (Lines{"layer.began", "layer.ended"}));
    }
}

TEST_F(EventsTest, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
    Node* node = Node::create();
    scene()->addChild(node);
    // Added in a mixed order so that the result can only come from the priorities: -10, then -1,
    // then the scene graph, then 5. None of them swallows, so the touch reaches all four.
    context().events().addListener(recorder("after", true, false), 5);
    context().events().addListener(recorder("graph", true, false), node);
    context().events().addListener(recorder("first", true, false), -10);
    context().events().addListener(recorder("second", true, false), -1);
    down(1, 1);
    EXPECT_EQ(take(), (Lines{"first.began", "second.began", "graph.began", "after.began"}));
}

TEST_F(EventsTest, ListenersOfNodesThatAreNotRunningGetNothing) {
    // The node never joins the scene, so the test holds its own reference to keep it alive while
    // the touches are sent.
    engine::RefPtr<Node> node = Node::create();
    context().events().addListener(recorder("offstage", true, false), node.get());
    down(1, 1);
    up(1, 1);
    EXPECT_TRUE(take().empty());
}

TEST_F(EventsTest, RemovalWithCleanupRemovesTheListeners) {
    Node* node = Node::create();
    scene()->addChild(node);
    context().events().addListener(recorder("gone", true, false), node);
    // A key listener is tied to the same node to show that removal covers listeners of both sorts.
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode, Event*) { calls_.push_back("key"); };
    context().events().addListener(keys, node);
    node->removeFromParent();
    down(1, 1);
    context().events().keyReleased(engine::KeyCode::Back);
    EXPECT_TRUE(take().empty());
    // Silence alone could also mean listeners that are kept but skipped; the count shows that they
    // are gone.
    EXPECT_EQ(context().events().listenerCount(), 0u);
}

TEST_F(EventsTest, TheBackKeyReachesKeyListeners) {
    Node* node = Node::create();
    scene()->addChild(node);
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, Event*) {
        calls_.push_back(key == engine::KeyCode::Back ? "back" : "other");
    };
    context().events().addListener(keys, node);
    context().events().keyReleased(engine::KeyCode::Back);
    // Another key arrives at the same listener, so a listener that cares only for the back key has
    // to test the code itself.
    context().events().keyReleased(engine::KeyCode::Other);
    EXPECT_EQ(take(), (Lines{"back", "other"}));
}

TEST_F(EventsTest, TouchLocationsArriveInDesignUnits) {
    Node* node = Node::create();
    scene()->addChild(node);
    Vec2 gl, inView;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        gl = touch->getLocation();
        inView = touch->getLocationInView();
        return true;
    };
    context().events().addListener(listener, node);
    // The 640 x 960 surface shows the 320 x 480 design at scale 2.
    context().events().touchBegan(Vec2(100, 900));
    // The view's location has its origin at the top: 100 / 2 = 50 and 900 / 2 = 450. The GL
    // location counts from the bottom, so its y is 480 - 450 = 30.
    EXPECT_EQ(inView, Vec2(50, 450));
    EXPECT_EQ(gl, Vec2(50, 30));
}

// Beside a narrowed frame (a landscape surface) lies only felt: a touch cannot begin there, but
// one that began in the frame and moves out still ends where it went.
TEST_F(EventsTest, TouchesBesideANarrowedFrameDoNotBegin) {
    context().view()->setSurfaceSize(1280, 720);
    // The frame is 720 x 0.75 = 540 pixels wide and centred, which leaves (1280 - 540) / 2 = 370
    // on either side.
    context().view()->setWidestFrame(0.75f);  // the frame: x 370 to 910 of the surface
    Node* node = Node::create();
    scene()->addChild(node);
    Lines phases;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        phases.emplace_back("began");
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { phases.emplace_back("ended"); };
    context().events().addListener(listener, node);
    struct Case {
        float x;
        bool begins;
    };
    // The left edge belongs to the frame and the right edge does not: 370 begins a touch and 910
    // does not.
    for (const Case& c :
         {Case{369, false}, Case{370, true}, Case{909, true}, Case{910, false}, Case{10, false}}) {
        SCOPED_TRACE(c.x);
        phases.clear();
        context().events().touchBegan(Vec2(c.x, 300));
        // Sent even where the beginning was refused, to show that an end without a claimed
        // beginning reaches nobody.
        context().events().touchEnded(Vec2(c.x, 300));
        EXPECT_EQ(phases, c.begins ? (Lines{"began", "ended"}) : Lines{});
    }
    phases.clear();
    context().events().touchBegan(Vec2(640, 300));
    context().events().touchEnded(Vec2(20, 300));
    EXPECT_EQ(phases, (Lines{"began", "ended"}));
}

// A touch cannot begin far outside the 640 x 960 frame (or at no number at all): it is refused.
// A touch already under way that moves or ends out there arrives at most one frame's size beyond
// the frame's edge, so that no listener converts a huge float; points on and near the frame
// arrive as they are.
TEST_F(EventsTest, TouchesFarOutsideTheFrameAreRefusedOrBroughtWithinReach) {
    struct Case {
        Vec2 pixel;
        bool begins;
        Vec2 inView;  // design units, origin top left, where moves and ends arrive
    };
    // One frame's size beyond the edges allows x from -640 to 1280 and y from -960 to 1920 in
    // pixels, which is -320 to 640 and -480 to 960 in design units. So (-600, 1900) passes
    // unchanged, 1e11 is brought to 1280 and arrives as 640, and a coordinate that is no number
    // ends at the lower limit.
    const std::vector<Case> cases = {
        {Vec2(100, 900), true, Vec2(50, 450)},     {Vec2(-600, 1900), true, Vec2(-300, 950)},
        {Vec2(1e11f, 500), false, Vec2(640, 250)}, {Vec2(-1e11f, -1e30f), false, Vec2(-320, -480)},
        {Vec2(INFINITY, 10), false, Vec2(640, 5)}, {Vec2(10, -INFINITY), false, Vec2(5, -480)},
        {Vec2(NAN, NAN), false, Vec2(-320, -480)},
    };
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<std::string> phases;
    std::vector<Vec2> seen;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        phases.emplace_back("began");
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        phases.emplace_back("moved");
        seen.push_back(touch->getLocationInView());
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) {
        phases.emplace_back("ended");
        seen.push_back(touch->getLocationInView());
    };
    context().events().addListener(listener, node);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixel.x) + ", " + std::to_string(c.pixel.y));
        phases.clear();
        context().events().touchBegan(c.pixel);
        context().events().touchEnded(c.pixel);
        EXPECT_EQ(phases, c.begins ? (Lines{"began", "ended"}) : Lines{}) << "beginning there";

        phases.clear();
        seen.clear();
        // Begins in the middle of the frame, so that the outlying point is tested as a move and an
        // end of a touch already claimed.
        context().events().touchBegan(Vec2(320, 480));
        context().events().touchMoved(c.pixel);
        context().events().touchEnded(c.pixel);
        // Stops the test here on a mismatch, because with nothing in `seen` the loop below would
        // pass without comparing a point.
        ASSERT_EQ(phases, (Lines{"began", "moved", "ended"}));
        for (const Vec2& p : seen) {
            EXPECT_EQ(p, c.inView);
        }
    }
}

TEST_F(EventsTest, CustomEventsAllowAddingAndRemovingDuringDispatch) {
    engine::Events& events = context().events();
    engine::CustomListener* second = nullptr;
    // Registered ahead of `second` so that it is called first and can remove it before its turn.
    // The pointer is captured by reference because it gets its value only further down.
    events.addCustomListener("PLACED", [&](engine::CustomEvent* e) {
        calls_.push_back("first:" + e->getEventName());
        events.removeListener(second);
        events.addCustomListener("PLACED",
                                 [this](engine::CustomEvent*) { calls_.push_back("added"); });
    });
    second = events.addCustomListener("PLACED",
                                      [this](engine::CustomEvent*) { calls_.push_back("second"); });
    // Listens under another name and must stay silent throughout.
    events.addCustomListener("OTHER", [this](engine::CustomEvent*) { calls_.push_back("other"); });
    events.dispatchCustom("PLACED");
    EXPECT_EQ(take(), Lines{"first:PLACED"}) << "removed before its turn; added ones wait";
    events.dispatchCustom("PLACED");
    // The first listener adds one more listener in this round too, which again has to wait; the
    // single "added" comes from the one added in the round before.
    EXPECT_EQ(take(), (Lines{"first:PLACED", "added"}));
}

TEST_F(EventsTest, ACustomListenerMayRemoveItselfWhileCalled) {
    engine::Events& events = context().events();
    engine::CustomListener* self = nullptr;
    int calls = 0;
    // `self` is captured by reference, since it is assigned only when this call returns; the first
    // dispatch comes after that.
    self = events.addCustomListener("ONCE", [&](engine::CustomEvent*) {
        ++calls;
        events.removeListener(self);
    });
    events.dispatchCustom("ONCE");
    events.dispatchCustom("ONCE");
    // Lets a frame pass after the removal, so that the count also covers what the loop does
    // afterwards.
    frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
