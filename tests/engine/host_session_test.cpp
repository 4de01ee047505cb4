// The host session: the context it makes from a host's setup, the events it hands on, and its
// answer, frame by frame, to whether the clock steps and a frame is drawn.
#include "engine/host_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions_motion.h"
#include "engine/key_listener.h"
#include "engine/recording_audio.h"
#include "engine/scene.h"
#include "engine/touch_listener.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::HostEvent;
using engine::HostSession;
using engine::HostSetup;
using Kind = engine::HostEvent::Kind;
using Lines = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// An application that runs one scene with a touch and a key listener and writes what reaches it
// into a journal.
class JournalApp : public engine::Application {
  public:
    JournalApp(Lines& journal, bool starts) : journal_(journal), starts_(starts) {}

    bool launch() override {
        journal_.push_back("launch");
        engine::Scene* scene = engine::Scene::create();
        auto* touch = engine::TouchListener::create();
        touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            journal_.push_back("began " + where(t));
            return true;
        };
        touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            journal_.push_back("moved " + where(t));
        };
        touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            journal_.push_back("ended " + where(t));
        };
        touch->onTouchCancelled = [this](engine::Touch*, engine::Event*) {
            journal_.push_back("cancelled");
        };
        auto* keys = engine::KeyListener::create();
        keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
            journal_.push_back(keyName(key) + " down");
        };
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            journal_.push_back(keyName(key) + " up");
        };
        engine::Context& context = engine::ctx();
        context.events().addListener(touch, -1);
        context.events().addListener(keys, -1);
        context.stage().runWithScene(scene);
        return starts_;
    }
    void enterBackground() override {
        journal_.push_back("background");
        engine::ctx().stage().pause();
    }
    void enterForeground() override {
        journal_.push_back("foreground");
        engine::ctx().stage().resume();
    }
    void willQuit() override { journal_.push_back("quit"); }
    void surfaceChanged() override {
        const engine::Size surface = engine::ctx().view()->getSurfaceSize();
        journal_.push_back("surface " + std::to_string(static_cast<int>(surface.width)) + "x" +
                           std::to_string(static_cast<int>(surface.height)));
    }

  private:
    static std::string keyName(engine::KeyCode key) {
        return key == engine::KeyCode::Back   ? "back"
               : key == engine::KeyCode::Undo ? "undo"
                                              : "other";
    }
    // The touch's view location in design units, as "x,y".
    static std::string where(engine::Touch* touch) {
        const engine::Vec2 p = touch->getLocationInView();
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    Lines& journal_;
    bool starts_;
};

// A surface that counts its frames and can say that pictures are being made.
class CountingSurface : public engine::HostSurface {
  public:
    void present(engine::Stage&, bool whole) override {
        ++frames;
        wholeFrames += whole ? 1 : 0;
    }
    void resize(int width, int height) override {
        resizes.push_back(std::to_string(width) + "x" + std::to_string(height));
    }
    bool isPreparing() const override { return preparing; }

    int frames = 0;
    int wholeFrames = 0;
    Lines resizes;
    bool preparing = false;
};

class HostSessionTest : public ::testing::Test {
  protected:
    // A session on a fresh store folder with a 640 x 960 frame and the test's clock.
    std::unique_ptr<HostSession> makeSession() {
        HostSetup setup;
        setup.storeDir = store_.str();
        setup.frameSize = engine::Size(640, 960);
        setup.clock = [this] { return now_; };
        return std::make_unique<HostSession>(std::move(setup));
    }
    // A launched session that draws on surface_ (its first frame drawn).
    std::unique_ptr<HostSession> launchedSession() {
        auto session = makeSession();
        session->setSurface(&surface_);
        EXPECT_TRUE(session->launch(std::make_unique<JournalApp>(journal_, true)));
        session->draw();
        surface_.frames = 0;
        journal_.clear();
        return session;
    }
    Lines take() {
        Lines out;
        out.swap(journal_);
        return out;
    }
    std::filesystem::path storeFile() const { return store_.path() / engine::Store::kFileName; }

    klondike::testing::TempDir store_{"klondike-session"};
    double now_ = 100.0;
    Lines journal_;
    CountingSurface surface_;
};

TEST_F(HostSessionTest, MakesTheContextFromTheSetup) {
    struct NoFonts : engine::FontBackend {
        engine::Size measure(const std::string&, const std::string&, float) override {
            return engine::Size(1, 1);
        }
    } fonts;
    HostSetup setup;
    setup.assetRoot = "/pack";
    setup.storeDir = store_.str();
    setup.cacheDir = "/cache";
    setup.platform = engine::Platform::iPad;
    setup.language = engine::Language::Japanese;
    setup.seed = 42;
    setup.frameSize = engine::Size(720, 1280);
    setup.viewName = "phone";
    setup.fonts = &fonts;
    auto audio = std::make_unique<engine::RecordingAudio>();
    engine::Audio* audioSeen = audio.get();
    setup.audio = std::move(audio);
    HostSession session(std::move(setup));

    engine::Context& context = session.context();
    EXPECT_EQ(engine::Context::currentOrNull(), &context);
    EXPECT_EQ(context.config().assetRoot, "/pack");
    EXPECT_EQ(context.config().storeDir, store_.str());
    EXPECT_EQ(context.config().cacheDir, "/cache");
    EXPECT_EQ(context.config().platform, engine::Platform::iPad);
    EXPECT_EQ(context.config().language, engine::Language::Japanese);
    EXPECT_EQ(context.fonts(), &fonts);
    EXPECT_EQ(&context.audio(), audioSeen);
    ASSERT_NE(context.view(), nullptr);
    EXPECT_EQ(context.view()->getName(), "phone");
    EXPECT_EQ(context.view()->getSurfaceSize().width, 720);
    EXPECT_EQ(context.view()->getSurfaceSize().height, 1280);
    engine::Random seeded;
    seeded.seed(42);
    EXPECT_EQ(context.random().next(), seeded.next());
}

TEST_F(HostSessionTest, WithoutAFrameSizeMakesNoView) {
    HostSetup setup;
    HostSession session(std::move(setup));
    EXPECT_EQ(session.context().view(), nullptr);
    EXPECT_EQ(session.context().fonts(), nullptr);
}

TEST_F(HostSessionTest, HandsEveryTouchPhaseAndEveryKeyToTheGame) {
    auto session = launchedSession();
    // A frame without a design size shows one unit a pixel.
    session->handle(HostEvent::touch(Kind::TouchBegan, engine::Vec2(10, 20)));
    session->handle(HostEvent::touch(Kind::TouchMoved, engine::Vec2(30, 40)));
    session->handle(HostEvent::touch(Kind::TouchEnded, engine::Vec2(50, 60)));
    session->handle(HostEvent::touch(Kind::TouchBegan, engine::Vec2(1, 2)));
    session->handle(HostEvent::touch(Kind::TouchCancelled, engine::Vec2(1, 2)));
    session->handle(HostEvent::of(Kind::BackPressed));
    session->handle(HostEvent::of(Kind::BackReleased));
    EXPECT_EQ(take(), (Lines{"began 10,20", "moved 30,40", "ended 50,60", "began 1,2", "cancelled",
                             "back down", "back up"}));
    EXPECT_FALSE(session->context().events().isTouchActive());
}

// A test that starts its scene by hand has no application: its touches still reach the engine,
// and going to the background still puts the store on disk.
TEST_F(HostSessionTest, WithoutAnApplicationEventsStillReachTheEngine) {
    auto session = makeSession();
    auto* touch = engine::TouchListener::create();
    touch->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        journal_.push_back("began");
        return true;
    };
    session->context().events().addListener(touch, -1);
    session->context().stage().runWithScene(engine::Scene::create());
    session->handle(HostEvent::touch(Kind::TouchBegan, engine::Vec2(10, 20)));
    EXPECT_TRUE(session->context().events().isTouchActive());
    session->context().store().setInteger("key", 7);
    session->context().store().flush();
    session->handle(HostEvent::of(Kind::Background));
    session->handle(HostEvent::of(Kind::Foreground));
    EXPECT_TRUE(std::filesystem::exists(storeFile()));
    EXPECT_EQ(take(), Lines{"began"});
    EXPECT_FALSE(session->launched());
}

// An application that did not start is told nothing more, though the surface still resizes.
TEST_F(HostSessionTest, AFailedLaunchSaysSoAndTheApplicationHearsNoMore) {
    auto session = makeSession();
    EXPECT_FALSE(session->launch(std::make_unique<JournalApp>(journal_, false)));
    EXPECT_TRUE(session->launched());
    EXPECT_FALSE(session->started());
    session->handle(HostEvent::of(Kind::Background));
    session->handle(HostEvent::resize(engine::Size(100, 200)));
    session->quit();
    EXPECT_EQ(take(), Lines{"launch"}) << "not told to quit either";
    EXPECT_EQ(session->context().view()->getSurfaceSize().width, 100);
}

TEST_F(HostSessionTest, AnApplicationKeptByTheCallerIsLaunchedAndOutlivesTheSession) {
    JournalApp app(journal_, true);
    {
        auto session = makeSession();
        EXPECT_TRUE(session->launch(app));
        EXPECT_EQ(session->application(), &app);
        session->quit();
    }
    EXPECT_EQ(take(), (Lines{"launch", "quit"}));
}

// In the background nothing steps and nothing is drawn, and the store is on disk; back in the
// foreground the time away does not count and the next frame is drawn whole.
TEST_F(HostSessionTest, BackgroundStopsTheFramesAndForegroundRedrawsWhole) {
    auto session = launchedSession();
    // A write handed to the store's thread is on disk once the background event returns.
    session->context().store().setInteger("key", 7);
    session->context().store().flush();
    session->handle(HostEvent::of(Kind::Background));
    EXPECT_TRUE(std::filesystem::exists(storeFile()));
    now_ += 5.0;
    engine::Context::markScreenDirty();
    EXPECT_EQ(session->advance(now_), 0.0);
    EXPECT_FALSE(session->drawIfDue());
    EXPECT_LT(session->waitTimeout(now_), 0.0);  // wait for input

    now_ += 5.0;
    session->handle(HostEvent::of(Kind::Foreground));
    EXPECT_EQ(take(), (Lines{"background", "foreground"}));
    EXPECT_TRUE(session->drawIfDue());
    EXPECT_EQ(surface_.wholeFrames, 1);
    // The pace starts at the foreground: ten seconds away are no step.
    now_ += 0.001;
    EXPECT_EQ(session->advance(now_), 0.0);
}

TEST_F(HostSessionTest, DrawsOnlyWhenSomethingChangedOrTheSurfaceAsks) {
    auto session = launchedSession();
    EXPECT_FALSE(session->drawIfDue());
    engine::Context::markScreenDirty();
    EXPECT_TRUE(session->drawIfDue());
    EXPECT_FALSE(session->drawIfDue());
    session->handle(HostEvent::of(Kind::Redraw));
    EXPECT_TRUE(session->drawIfDue());
    EXPECT_EQ(surface_.frames, 2);
    EXPECT_EQ(surface_.wholeFrames, 1);
}

// A picture decoded on a helper thread while the host waits is shown in the frame after the
// wait, although the surface no longer says it is preparing by then.
TEST_F(HostSessionTest, APictureThatCameInDuringTheWaitIsDrawn) {
    auto session = launchedSession();
    surface_.preparing = true;
    EXPECT_LE(session->waitTimeout(now_), kFrame);
    surface_.preparing = false;
    session->advance(now_);
    EXPECT_TRUE(session->drawIfDue());
    session->waitTimeout(now_);
    EXPECT_FALSE(session->drawIfDue());
}

TEST_F(HostSessionTest, StepsByThePaceOfTheClock) {
    auto session = launchedSession();
    // Something moves: the clock steps once per frame interval.
    session->context().stage().getRunningScene()->schedule([](float) {}, 0.f, "every frame");
    EXPECT_EQ(session->advance(now_), 0.0);
    now_ += kFrame;
    EXPECT_DOUBLE_EQ(session->advance(now_), kFrame);
    EXPECT_NEAR(session->context().stage().time(), kFrame, 1e-6);
    // A display callback's frame: the step, and no frame drawn while nothing on screen changed.
    EXPECT_FALSE(session->frame(now_ + kFrame));
    EXPECT_NEAR(session->context().stage().time(), 2 * kFrame, 1e-6);
    engine::Context::markScreenDirty();
    EXPECT_TRUE(session->frame(now_ + 2 * kFrame));
}

// The window's loop through a still moment: a once-a-second clock is all that is due, and a touch
// wakes the loop before it and sets a card moving. The game's clock keeps the time that passed,
// and the card starts its way at the touch, not 0.4 s into it.
TEST_F(HostSessionTest, AStillMomentEndedByATouchLosesNoTime) {
    auto session = makeSession();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* card = engine::Node::create();
    scene->addChild(card);
    scene->schedule([](float) {}, 1.f, "clock");
    auto* touch = engine::TouchListener::create();
    touch->onTouchBegan = [card](engine::Touch*, engine::Event*) {
        card->runAction(engine::MoveBy::create(1.f, engine::Vec2(60, 0)));
        return true;
    };
    session->context().events().addListener(touch, -1);
    session->context().stage().runWithScene(scene);
    now_ += kFrame;
    ASSERT_DOUBLE_EQ(session->advance(now_), kFrame);  // the scene comes in

    now_ += 0.4;
    EXPECT_EQ(session->advance(now_), 0.0) << "woken before the clock is due";
    session->handle(HostEvent::touch(Kind::TouchBegan, engine::Vec2(10, 20)));
    now_ += kFrame;
    session->advance(now_);
    EXPECT_NEAR(session->context().stage().time(), kFrame + 0.4 + kFrame, 1e-6)
        << "the game's clock kept the time";
    EXPECT_NEAR(card->getPosition().x, 60 * kFrame, 1e-3) << "one frame of the card's way";
}

// A script's virtual clock steps by hand: a touch steps nothing of itself, however much time the
// host's clock says has passed.
TEST_F(HostSessionTest, OnAVirtualClockATouchStepsNothing) {
    auto session = launchedSession();
    session->context().stage().getRunningScene()->schedule([](float) {}, 1.f, "clock");
    session->step(kFrame);
    now_ += 0.4;
    session->handle(HostEvent::touch(Kind::TouchBegan, engine::Vec2(10, 20)));
    EXPECT_NEAR(session->context().stage().time(), kFrame, 1e-6);
}

TEST_F(HostSessionTest, ResizesTheViewTheSurfaceAndTheGameAndIgnoresAnEmptySize) {
    auto session = launchedSession();
    session->handle(HostEvent::resize(engine::Size(1080, 2400)));
    session->handle(HostEvent::resize(engine::Size(0, 2400)));
    session->handle(HostEvent::resize(engine::Size(-1, -1)));
    EXPECT_EQ(surface_.resizes, Lines{"1080x2400"});
    EXPECT_EQ(take(), Lines{"surface 1080x2400"});
    EXPECT_EQ(session->context().view()->getSurfaceSize().width, 1080);
    EXPECT_EQ(session->context().view()->getSurfaceSize().height, 2400);
    EXPECT_TRUE(session->drawIfDue());
    EXPECT_EQ(surface_.wholeFrames, 1);
}

TEST_F(HostSessionTest, QuitStopsTheLoopAndPutsTheStoreOnDisk) {
    auto session = launchedSession();
    EXPECT_TRUE(session->running());
    session->handle(HostEvent::of(Kind::Quit));
    EXPECT_FALSE(session->running());
    engine::Context::markScreenDirty();
    EXPECT_FALSE(session->drawIfDue());
    session->context().store().setInteger("key", 7);
    session->quit();
    EXPECT_EQ(take(), Lines{"quit"});
    EXPECT_TRUE(std::filesystem::exists(storeFile()));
}

// Only a session that launched writes the store as it goes: a host that stopped before leaves
// the folder as it found it.
TEST_F(HostSessionTest, WritesTheStoreAtTheEndOnlyOnceLaunched) {
    for (const bool launch : {false, true}) {
        std::filesystem::remove(storeFile());
        {
            auto session = makeSession();
            if (launch) {
                session->launch(std::make_unique<JournalApp>(journal_, true));
            }
            session->context().store().setInteger("key", 7);
        }
        EXPECT_EQ(std::filesystem::exists(storeFile()), launch) << "launched " << launch;
    }
}

}  // namespace
