/*
 * Checks the node tree: drawing order, visibility, colour cascade, transforms, object lifetime and
 * the calls a node gets on entering and leaving the scene. The tests build small trees, mostly
 * under the fixture's scene, and read the results from the draw list, from getters or from
 * counters that callbacks and destructors raise. Time passes only through frames(), so actions,
 * delayed calls and the release of nodes that nothing keeps happen at known points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/color_layer.h"
#include "engine/draw_list.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using enginetest::EngineTest;

// A node that counts its destruction.
class Counted : public Node {
  public:
    // The counter must outlive the node, because the destructor writes through this pointer. In
    // both tests that use it the nodes are gone before the local counter is.
    static Counted* create(int* deaths) {
        auto* node = engine::createNode<Counted>();
        node->deaths_ = deaths;
        return node;
    }
    ~Counted() override {
        if (deaths_) {
            ++*deaths_;
        }
    }

  private:
    int* deaths_ = nullptr;
};

// A rectangle sprite with a name in its tag, for reading the drawing order.
Node* box(int tag) {
    // A plain rectangle needs no picture file and draws one command, so each visible box appears
    // once among the drawn tags.
    engine::Sprite* sprite = engine::Sprite::createRect(Size(10, 10), engine::Color3::WHITE);
    sprite->setTag(tag);
    return sprite;
}

class NodeTreeTest : public EngineTest {
  protected:
    // The tags of the nodes that drew something, in drawing order.
    std::vector<int> drawnTags() {
        std::vector<int> tags;
        for (const engine::DrawCommand& c : stage().buildDrawList().commands()) {
            tags.push_back(c.node->getTag());
        }
        return tags;
    }
};

// A parent is drawn in the middle of its children: first those with negative z (2, 5), then the
// parent (0), then z 0 and above (3, 1, 4). Children with equal z keep the order in which they
// were added.
TEST_F(NodeTreeTest, DrawingFollowsZOrderThenArrival) {
    Node* parent = box(0);
    scene()->addChild(parent);
    parent->addChild(box(1), 2);
    parent->addChild(box(2), -1);
    parent->addChild(box(3), 0);
    parent->addChild(box(4), 2);
    parent->addChild(box(5), -1);
    EXPECT_EQ(drawnTags(), (std::vector<int>{2, 5, 0, 3, 1, 4}));
}

TEST_F(NodeTreeTest, ChangingZMakesTheNodeTheLatestAmongItsNewEquals) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    for (int tag = 1; tag <= 3; ++tag) {
        parent->addChild(box(tag), tag);
    }
    // Tag 3 goes from z 3 to z 1, where tag 1 already is, and lines up after it. Tag 2 at z 2 now
    // comes last.
    parent->getChildByTag(3)->setLocalZOrder(1);
    EXPECT_EQ(drawnTags(), (std::vector<int>{1, 3, 2}));
    parent->getChildByTag(1)->setLocalZOrder(1);  // unchanged z: keeps its place
    EXPECT_EQ(drawnTags(), (std::vector<int>{1, 3, 2}));
    parent->getChildByTag(2)->setLocalZOrder(0);
    EXPECT_EQ(drawnTags(), (std::vector<int>{2, 1, 3}));
}

// Hiding the parent takes away its own box and box 2 below it. Box 3 is a sibling of the parent
// and still draws.
TEST_F(NodeTreeTest, HiddenNodesDrawNothingBeneathThem) {
    Node* parent = box(1);
    scene()->addChild(parent);
    parent->addChild(box(2));
    scene()->addChild(box(3));
    parent->setVisible(false);
    EXPECT_EQ(drawnTags(), (std::vector<int>{3}));
}

TEST_F(NodeTreeTest, TagLookupFindsTheFirstMatchAndRemovalByTag) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 5);
    parent->addChild(b, 0, 5);
    EXPECT_EQ(parent->getChildByTag(5), a);
    EXPECT_EQ(parent->getChildByTag(6), nullptr);
    // Only the first match goes, after which the second child with the same tag can be found.
    parent->removeChildByTag(5);
    EXPECT_EQ(parent->getChildByTag(5), b);
    // a has no parent any more but can still be read, because the frame in which it was created
    // has not ended.
    EXPECT_EQ(a->getParent(), nullptr);
    parent->removeChildByTag(42);  // no such child: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTreeTest, ColourAndOpacityCascadeToChildren) {
    Node* menu = Node::create();
    scene()->addChild(menu);
    Node* item = box(1);
    menu->addChild(item);
    item->setColor(engine::Color3(255, 128, 0));
    item->setOpacity(128);
    menu->setColor(engine::Color3(128, 128, 128));
    menu->setOpacity(128);
    // Colours multiply as parts of 255: 255 * 128 / 255 = 128, 128 * 128 / 255 = 64.25, cut to 64,
    // and 0 stays 0. Opacity follows the same sum and gives 64.
    EXPECT_EQ(item->getDisplayedColor(), engine::Color3(128, 64, 0));
    EXPECT_EQ(item->getDisplayedOpacity(), 64);
    const auto& commands = stage().buildDrawList().commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].color, engine::Color4(128, 64, 0, 64));
    // A fade on the parent reaches the child.
    menu->runAction(engine::FadeTo::create(0.1f, 0));
    // Six frames of 1/60 s cover the 0.1 s of the fade. A node whose displayed opacity is 0 leaves
    // no command in the draw list.
    frames(6);
    EXPECT_EQ(item->getDisplayedOpacity(), 0);
    EXPECT_TRUE(stage().buildDrawList().empty());
}

TEST_F(NodeTreeTest, BoundingBoxAndSpaceConversion) {
    struct Case {
        const char* name;
        Vec2 anchor;
        bool ignoreAnchor;
        float scale;
        float rotation;
        Rect box;
    };
    // Each row places a 40 x 60 node at (100, 200). A centre anchor puts the corner at 100 - 20 =
    // 80 and 200 - 30 = 170, while ignoring the anchor puts the corner at the position itself.
    // Half scale from the bottom left gives 20 x 30. The quarter turn swaps the sides to 60 x 40
    // around the same centre, so the corner is 100 - 30 = 70 and 200 - 20 = 180.
    const Case cases[] = {
        {"anchor centre", {0.5f, 0.5f}, false, 1.0f, 0.0f, Rect(80, 170, 40, 60)},
        {"anchor ignored", {0.5f, 0.5f}, true, 1.0f, 0.0f, Rect(100, 200, 40, 60)},
        {"bottom-left anchor scaled", {0, 0}, false, 0.5f, 0.0f, Rect(100, 200, 20, 30)},
        {"quarter turn about the centre", {0.5f, 0.5f}, false, 1.0f, 90.0f, Rect(70, 180, 60, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(Size(40, 60));
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        node->setPosition(100, 200);
        const Rect got = node->getBoundingBox();
        EXPECT_NEAR(got.minX(), c.box.minX(), 1e-3);
        EXPECT_NEAR(got.minY(), c.box.minY(), 1e-3);
        EXPECT_NEAR(got.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(got.size.height, c.box.size.height, 1e-3);
    }
    // A child of a moved, scaled parent: world and node space round trip.
    Node* parent = Node::create();
    parent->setPosition(50, 60);
    parent->setScale(2.0f);
    scene()->addChild(parent);
    Node* child = Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);
    // The parent's scale applies to the child's position: 50 + 2 * 10 = 70 and 60 + 2 * 10 = 80.
    // The way back undoes it: (72 - 50) / 2 - 10 = 1 and (84 - 60) / 2 - 10 = 2.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(70, 80));
    EXPECT_EQ(child->convertToNodeSpace(Vec2(72, 84)), Vec2(1, 2));
}

// With y pointing up, a clockwise quarter turn takes (0, 1) to (1, 0). A turn the other way would
// give x = -1.
TEST_F(NodeTreeTest, ClockwiseRotationTurnsUpIntoRight) {
    Node* node = Node::create();
    node->setRotation(90);
    const Vec2 up = node->getNodeToParentTransform().apply(Vec2(0, 1));
    EXPECT_NEAR(up.x, 1.0f, 1e-6);
    EXPECT_NEAR(up.y, 0.0f, 1e-6);
}

TEST_F(NodeTreeTest, LayersAndScenesFillTheVisibleSize) {
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene()->getContentSize(), Size(320, 480));
    EXPECT_FALSE(Node::create()->isIgnoreAnchorPointForPosition());
    engine::ColorLayer* white = engine::ColorLayer::create(engine::Color4(255, 255, 255, 255));
    scene()->addChild(white);
    const auto& commands = stage().buildDrawList().commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::DrawCommand::Kind::FillRect);
    // Corner 2 lies diagonally opposite the origin, so it shows the full size of the layer.
    EXPECT_EQ(commands[0].corners[2], Vec2(320, 480));
}

// A new node outlives its creation until the frame ends, which gives the caller time to add it to
// a parent or put it in a RefPtr. Without either it goes with that frame.
TEST_F(NodeTreeTest, ANodeNothingKeepsIsFreedAtTheEndOfTheFrame) {
    int deaths = 0;
    Counted::create(&deaths);
    EXPECT_EQ(deaths, 0) << "alive until the frame ends";
    frames(1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(NodeTreeTest, ParentsAndRefPtrContainersRetain) {
    int deaths = 0;
    std::vector<RefPtr<Counted>> pile;
    pile.emplace_back(Counted::create(&deaths));
    Counted* inTree = Counted::create(&deaths);
    scene()->addChild(inTree);
    // The end of this frame drops the temporary hold from creation. From here on the pile and the
    // tree are the only owners, hence the count of 1 below.
    frames(1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(pile[0]->referenceCount(), 1u);
    // Taken from the tree, but still in the pile: alive. Out of the pile as well: gone.
    scene()->addChild(pile[0].get());
    scene()->removeChild(pile[0].get());
    EXPECT_EQ(deaths, 0);
    pile.clear();
    EXPECT_EQ(deaths, 1);
    // The tree was the last owner, so the node is destroyed at once without waiting for a frame.
    inTree->removeFromParent();
    EXPECT_EQ(deaths, 2);
}

// Both call-backs are due after 0.5 s, which is 30 frames. Removal comes after 10, and the 60 that
// follow would be more than enough for them to fire. The action sits on the child to show that
// cleanup reaches the whole subtree.
TEST_F(NodeTreeTest, RemovalWithCleanupStopsActionsAndDelayedCallBacks) {
    Node* node = Node::create();
    Node* child = Node::create();
    node->addChild(child);
    scene()->addChild(node);
    int calls = 0;
    child->runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), engine::CallFunc::create([&calls] { ++calls; })}));
    node->scheduleOnce([&calls](float) { ++calls; }, 0.5f, "later");
    frames(10);
    node->removeFromParent();
    frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupPausesAndKeepsActions) {
    // The RefPtr keeps the node alive while it is out of the tree.
    RefPtr<Node> node = Node::create();
    scene()->addChild(node.get());
    node->runAction(engine::MoveTo::create(0.5f, {30, 0}));
    // 15 frames are 0.25 s, half of the move. The 30 frames off the stage must not count, and the
    // last 15 bring x to its goal of 30.
    frames(15);
    node->removeFromParentAndCleanup(false);
    const float x = node->getPositionX();
    frames(30);
    EXPECT_EQ(node->getPositionX(), x);
    scene()->addChild(node.get());
    frames(15);
    EXPECT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(NodeTreeTest, LifecycleCallsReachTheWholeSubtree) {
    std::vector<std::string> calls;
    class Probe : public Node {
      public:
        std::vector<std::string>* calls = nullptr;
        std::string name;
        void onEnter() override {
            Node::onEnter();
            calls->push_back(name + ".enter");
        }
        void onExit() override {
            Node::onExit();
            calls->push_back(name + ".exit");
        }
        void onEntryFinished() override {
            Node::onEntryFinished();
            calls->push_back(name + ".entryFinished");
        }
    };
    // Because the scene's entry is over, a node added later gets onEntryFinished together with
    // onEnter, with no further frame needed.
    frames(1);  // the scene's entry finishes
    auto* probe = engine::createNode<Probe>();
    // This has to be set before addChild, since onEnter already writes through the pointer.
    probe->calls = &calls;
    probe->name = "late";
    scene()->addChild(probe);
    EXPECT_TRUE(probe->isRunning());
    probe->removeFromParent();
    EXPECT_FALSE(probe->isRunning());
    EXPECT_EQ(calls, (std::vector<std::string>{"late.enter", "late.entryFinished", "late.exit"}));
}

TEST_F(NodeTreeTest, ScreenChangesMarkTheRedrawFlag) {
    Node* node = Node::create();
    scene()->addChild(node);
    frames(1);
    context().clearScreenDirty();
    frames(1);
    EXPECT_FALSE(context().isScreenDirty()) << "nothing changed";
    node->setPosition(1, 1);
    EXPECT_TRUE(context().isScreenDirty());
    context().clearScreenDirty();
    node->runAction(engine::MoveBy::create(1, {1, 0}));
    // Cleared once more after runAction, so that only the step of the action can set the flag
    // again.
    context().clearScreenDirty();
    frames(1);
    EXPECT_TRUE(context().isScreenDirty()) << "an action step";
}

}  // namespace
