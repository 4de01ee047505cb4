/*
 * Drives a stage through running, pushing, popping and replacing scenes and checks the order of
 * lifecycle calls, positions, drawing and input. Each Journal layer appends its name and event to
 * the fixture's shared journal_, and take() empties that list, so an expectation covers what
 * happened since the last take(). Time passes in frames() alone: a transition of 0.5 s lasts 30
 * frames. During a transition both scenes are entered and drawn, and input reaches neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/application.h"
#include "engine/color_layer.h"
#include "engine/draw_list.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

using engine::Layer;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using engine::Transition;
using engine::Vec2;
using enginetest::kFrame;

// A layer that logs its lifecycle and its input.
class Journal : public Layer {
  public:
    static Journal* create(std::string name, std::vector<std::string>* out) {
        auto* layer = engine::createNode<Journal>();
        layer->name_ = std::move(name);
        layer->out_ = out;
        auto* touches = engine::TouchListener::create();
        // The closure holds the layer as a raw pointer, and the listener is registered for that
        // same layer.
        touches->onTouchBegan = [layer](engine::Touch*, engine::Event*) {
            layer->out_->push_back(layer->name_ + ".touch");
            return true;
        };
        engine::ctx().events().addListener(touches, layer);
        auto* keys = engine::KeyListener::create();
        // Keys are logged on release, so touchAndKey() needs no key press.
        keys->onKeyReleased = [layer](engine::KeyCode, engine::Event*) {
            layer->out_->push_back(layer->name_ + ".key");
        };
        engine::ctx().events().addListener(keys, layer);
        return layer;
    }
    void onEnter() override {
        // The base class goes first, so the line is logged after the layer's own work for this
        // event. The other two overrides keep the same order.
        Layer::onEnter();
        out_->push_back(name_ + ".enter");
    }
    void onExit() override {
        Layer::onExit();
        out_->push_back(name_ + ".exit");
    }
    void onEntryFinished() override {
        Layer::onEntryFinished();
        out_->push_back(name_ + ".entryFinished");
    }

  private:
    std::string name_;
    // Not owned. Null until create() sets it, which happens before the layer can enter a scene.
    std::vector<std::string>* out_ = nullptr;
};

class StageTest : public ::testing::Test {
  protected:
    StageTest() {
        // The view's 320 by 480 size sets the distances of the transitions: 480 for a move from
        // below, 320 for a slide from the side.
        auto view = std::make_unique<engine::View>("test", engine::Size(320, 480));
        context_.setView(std::move(view));
    }

    // Gives the scene a single Journal child, so the scene's lifecycle shows up in journal_ under
    // the given name.
    Scene* makeScene(const std::string& name) {
        Scene* scene = Scene::create();
        scene->addChild(Journal::create(name, &journal_));
        return scene;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            context_.stage().step(kFrame);
        }
    }
    // Swapping leaves journal_ empty, so the next call returns new lines alone.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(journal_);
        return out;
    }
    void touchAndKey() {
        context_.events().touchBegan(Vec2(10, 10));
        context_.events().touchEnded(Vec2(10, 10));
        context_.events().keyReleased(engine::KeyCode::Back);
    }

    // Before the context: the scenes write into it while the context goes.
    std::vector<std::string> journal_;
    engine::Context context_;
    // Must stay below context_: members are initialized in the order of their declaration, and
    // this one calls into the context.
    engine::Stage& stage_ = context_.stage();
};

using Lines = std::vector<std::string>;

TEST_F(StageTest, TheFirstSceneEntersAtOnceAndFinishesItsEntryInTheFirstFrame) {
    stage_.runWithScene(makeScene("game"));
    EXPECT_EQ(take(), Lines{"game.enter"});
    frames(1);
    EXPECT_EQ(take(), Lines{"game.entryFinished"});
    frames(10);
    EXPECT_TRUE(take().empty());
}

TEST_F(StageTest, PushAndPopWithTransitions) {
    stage_.runWithScene(makeScene("game"));
    frames(1);
    take();
    stage_.pushScene(makeScene("options"), Transition::moveInFromBottom(0.5f));
    EXPECT_TRUE(stage_.isInTransition());
    EXPECT_EQ(take(), Lines{"options.enter"});
    // One frame short of the 30 that the transition takes.
    frames(29);
    EXPECT_TRUE(stage_.isInTransition());
    frames(1);
    EXPECT_FALSE(stage_.isInTransition());
    // The covered scene leaves at the end of the transition, not at the push, and it does so
    // before the new scene finishes its entry.
    EXPECT_EQ(take(), (Lines{"game.exit", "options.entryFinished"}));

    stage_.popScene(Transition::slideInFromLeft(0.5f));
    EXPECT_EQ(take(), Lines{"game.enter"});
    frames(30);
    EXPECT_EQ(take(), (Lines{"options.exit", "game.entryFinished"}))
        << "the scene beneath finishes its entry again after the pop";
    EXPECT_EQ(stage_.sceneCount(), 1u);
}

TEST_F(StageTest, TheMoveInStartsBelowTheScreenAndTheSlidePushesTheOldSceneOut) {
    stage_.runWithScene(makeScene("game"));
    Scene* game = stage_.getRunningScene();
    frames(1);
    Scene* options = makeScene("options");
    stage_.pushScene(options, Transition::moveInFromBottom(0.5f));
    // The new scene starts one view height below its place, and this holds before any frame has
    // run.
    EXPECT_EQ(options->getPosition(), Vec2(0, -480));
    frames(15);
    // Half way through, just the range is checked, so the test does not depend on the curve of the
    // movement.
    EXPECT_LT(options->getPositionY(), 0.0f);
    EXPECT_GT(options->getPositionY(), -480.0f);
    EXPECT_EQ(game->getPosition(), Vec2(0, 0)) << "the old scene stays under the new one";
    // Both scenes are drawn, the new one last.
    frames(15);
    EXPECT_EQ(options->getPosition(), Vec2(0, 0));

    stage_.popScene(Transition::slideInFromRight(0.5f));
    // For the slide the returning scene starts one view width to the right.
    EXPECT_EQ(game->getPosition(), Vec2(320, 0));
    frames(15);
    EXPECT_GT(game->getPositionX(), 0.0f);
    EXPECT_LT(options->getPositionX(), 0.0f) << "the outgoing scene is pushed out to the left";
    frames(15);
    EXPECT_EQ(game->getPosition(), Vec2(0, 0));
}

TEST_F(StageTest, BothScenesAreDrawnDuringATransitionTheIncomingOneOnTop) {
    Scene* game = Scene::create();
    game->addChild(engine::ColorLayer::create(engine::Color4(0, 128, 0, 255)));
    stage_.runWithScene(game);
    frames(1);
    Scene* options = Scene::create();
    options->addChild(engine::ColorLayer::create(engine::Color4(255, 255, 255, 255)));
    stage_.pushScene(options, Transition::moveInFromBottom(0.5f));
    frames(15);
    const auto& commands = stage_.buildDrawList().commands();
    ASSERT_EQ(commands.size(), 2u);
    // Commands are painted in list order, so the first one lies underneath.
    EXPECT_EQ(commands[0].color, engine::Color4(0, 128, 0, 255));
    EXPECT_EQ(commands[1].color, engine::Color4(255, 255, 255, 255));
    // The layer sits at the scene's origin, so its corner has the same y as the moving scene.
    EXPECT_EQ(commands[1].corners[0].y, options->getPositionY()) << "drawn where it has moved to";
    frames(15);
    EXPECT_EQ(stage_.buildDrawList().size(), 1u) << "afterwards only the top scene";
}

TEST_F(StageTest, NoTouchOrKeyReachesAnySceneDuringATransition) {
    stage_.runWithScene(makeScene("game"));
    frames(1);
    stage_.pushScene(makeScene("options"), Transition::moveInFromBottom(0.5f));
    // Drops the line about options entering, so the list stays empty unless input gets through.
    take();
    touchAndKey();
    frames(10);
    touchAndKey();
    EXPECT_TRUE(take().empty());
    // With the 10 frames above this completes the 30 of the transition. The take() that follows
    // drops the exit and entry lines.
    frames(20);
    take();
    touchAndKey();
    EXPECT_EQ(take(), (Lines{"options.touch", "options.key"})) << "only the top scene listens";
}

TEST_F(StageTest, ADoubleTapOnACloseControlPopsOnlyOnce) {
    stage_.runWithScene(makeScene("game"));
    frames(1);
    Scene* options = Scene::create();
    auto* close = engine::MenuItemImage::create("missing.png", "missing.png", [this](auto*) {
        stage_.popScene(Transition::slideInFromLeft(0.5f));
    });
    // A size set by hand keeps the tap area independent of the images.
    close->setContentSize(engine::Size(100, 100));
    close->setPosition(160, 240);
    auto* menu = engine::Menu::create({close});
    // With the menu at the origin, the item's position is also its place in the design, which is
    // the point converted for the taps below.
    menu->setPosition(Vec2::ZERO);
    options->addChild(menu);
    stage_.pushScene(options, Transition::moveInFromBottom(0.5f));
    frames(30);
    const Vec2 pixel = context_.view()->designToPixel({160, 240});
    // The first release starts the 30-frame slide. The second tap begins 3 frames into it and is
    // released at frame 4, so it falls inside the transition and must be ignored.
    for (int tap = 0; tap < 2; ++tap) {
        context_.events().touchBegan(pixel);
        frames(1);
        context_.events().touchEnded(pixel);
        frames(3);
    }
    frames(60);
    // A second pop would have removed the game scene too and ended the application.
    EXPECT_FALSE(stage_.hasEnded());
    EXPECT_EQ(stage_.sceneCount(), 1u);
}

TEST_F(StageTest, PoppingTheLastSceneEndsTheApplication) {
    stage_.runWithScene(makeScene("game"));
    frames(1);
    take();
    stage_.popScene();
    EXPECT_TRUE(stage_.hasEnded());
    EXPECT_EQ(stage_.getRunningScene(), nullptr);
    EXPECT_EQ(take(), Lines{"game.exit"});
    // Stepping must still work when no scene is left.
    frames(1);
}

TEST_F(StageTest, ACoveredSceneIsPausedAndResumesAfterThePop) {
    Scene* game = makeScene("game");
    stage_.runWithScene(game);
    Node* node = Node::create();
    game->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f, "clock");
    // The clock fires on frame 60 and starts again from zero, so no part of a second is carried
    // into the push.
    frames(60);
    EXPECT_EQ(ticks, 1);
    stage_.pushScene(makeScene("help"));
    // Ten seconds under the cover, which would add ten ticks if the clock ran on.
    frames(600);
    EXPECT_EQ(ticks, 1) << "the clock stands still under the help screen";
    stage_.popScene();
    frames(60);
    EXPECT_EQ(ticks, 2);
}

TEST_F(StageTest, ReplaceWithoutTransitionSwapsAtOnce) {
    stage_.runWithScene(makeScene("a"));
    frames(1);
    take();
    stage_.replaceScene(makeScene("b"));
    // Without a transition the old scene exits before the new one enters. With one, the new scene
    // enters first and the old one exits at the end.
    EXPECT_EQ(take(), (Lines{"a.exit", "b.enter"}));
    frames(1);
    EXPECT_EQ(take(), Lines{"b.entryFinished"});
    EXPECT_EQ(stage_.sceneCount(), 1u);
}

TEST_F(StageTest, APoppedSceneIsFreedAfterTheFrame) {
    stage_.runWithScene(makeScene("game"));
    // An extra reference, so the count can still be read after the stage has let the scene go.
    RefPtr<Scene> watch = makeScene("help");
    stage_.pushScene(watch.get());
    frames(1);
    stage_.popScene(Transition::slideInFromRight(0.5f));
    // The stage needs the outgoing scene until the slide is over, so its reference is gone after
    // these 30 frames.
    frames(30);
    EXPECT_EQ(watch->referenceCount(), 1u) << "only the test keeps it";
    EXPECT_FALSE(watch->isRunning());
}

TEST(ApplicationTest, PlatformAndLanguageComeFromTheHostConfig) {
    class App : public engine::Application {
      public:
        bool launch() override { return true; }
    };
    engine::Context::Config config;
    config.platform = engine::Platform::iPhone;
    config.language = engine::Language::Japanese;
    engine::Context context(config);
    // The application is given no settings of its own; it reads them from the context that is
    // current.
    App app;
    EXPECT_EQ(app.getTargetPlatform(), engine::Platform::iPhone);
    EXPECT_EQ(app.getCurrentLanguage(), engine::Language::Japanese);
    // App does not override this, so the values checked are the defaults of the base class.
    const engine::GLContextAttrs attrs = app.glContextAttributes();
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

}  // namespace
