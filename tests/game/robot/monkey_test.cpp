// A monkey plays the whole game with random input: taps on cards and anywhere, drags (some with a
// second finger coming down, some taken away), touches cancelled, the back key, every button and
// screen, and trips to the background and back. Each time the game comes to rest every card must
// be drawn where the table has it, showing the side the table says, upright, at its resting scale
// and colour, and every card must lie in one pile.
//
// KLONDIKE_MONKEY_EVENTS sets the number of events (a bounded budget by default, so that the test
// command stays quick) and KLONDIKE_MONKEY_SEED the first seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dealer_table.h"
#include "engine/context.h"
#include "engine/events.h"
#include "engine/scene.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "game/startup/game_app.h"
#include "tests/support/test_game.h"

namespace klondike::robot {
namespace {

constexpr long kDefaultEvents = 20000;
constexpr uint64_t kDefaultSeed = 1;
// Events per game before a new one starts on a fresh store (another seed, another layout).
constexpr long kEventsPerGame = 2500;
constexpr float kFrame = 1.f / 60.f;
constexpr int kLongestRest = 5 * 60;  // frames to wait for the game to come to rest
constexpr size_t kEventsRemembered = 24;
// Setting flags of the layouts the games cycle through: normal, reverse, left-handed, draw one,
// reverse draw one.
constexpr int kLayouts[] = {76, 72, 68, 92, 88};
// Frame sizes the games cycle through (pixels): a tall phone, a short one, a wide tablet.
constexpr engine::Size kFrames[] = {{720.f, 1280.f}, {640.f, 960.f}, {768.f, 1024.f}};

long fromEnvironment(const char* name, long otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : otherwise;
}

bool anyActionIn(const engine::Node& node) {
    if (node.getNumberOfRunningActions() > 0) {
        return true;
    }
    for (const auto& child : node.getChildren()) {
        if (anyActionIn(*child)) {
            return true;
        }
    }
    return false;
}

class Monkey {
  public:
    Monkey(uint64_t seed, int settingFlag, engine::Size frame) : random_(seed) {
        testing::GameSetup setup;
        setup.assetRoot = KLONDIKE_PACK_DIR;
        setup.seed = seed;
        setup.integers = {{"StartUpCount", 1}, {"settingFlag", settingFlag}};
        setup.frame = frame;
        setup.viewName = "monkey";
        game_ = std::make_unique<testing::TestGame>(setup, "klondike-monkey");
        app_ = std::make_unique<GameApp>();
        launched_ = app_->launch();
        step(1);
    }

    bool launched() const { return launched_; }

    // One random event and the frames it takes; the breaches seen once the game rests, if any.
    std::vector<std::string> event() {
        const int kind = pick(100);
        if (background_) {
            // Mostly a short stay: the host keeps stepping, nothing may move.
            if (kind < 70) {
                note("foreground");
                app_->enterForeground();
                background_ = false;
            } else {
                note("a frame in the background");
            }
            step(1 + pick(30));
        } else if (kind < 30) {
            tap(cardPoint(), "tap a card");
        } else if (kind < 40) {
            tap(anywhere(), "tap anywhere");
        } else if (kind < 55) {
            drag();
        } else if (kind < 60) {
            const engine::Vec2 at = pick(2) == 0 ? cardPoint() : anywhere();
            note("down and cancel at " + text(at));
            events().touchBegan(at);
            step(1 + pick(10));
            events().touchCancelled(at);
            step(1);
        } else if (kind < 75) {
            button();
        } else if (kind < 80) {
            note("back key");
            events().keyPressed(engine::KeyCode::Back);
            events().keyReleased(engine::KeyCode::Back);
            step(1);
        } else if (kind < 83) {
            note("background");
            app_->enterBackground();
            background_ = true;
            step(1 + pick(30));
        } else {
            note("wait");
            step(pick(40));
        }
        if (background_ || pick(3) != 0) {
            return {};
        }
        return checkAtRest();
    }

    // The events that led here, oldest first.
    std::string recent() const {
        std::string out;
        for (const std::string& line : recent_) {
            out += "\n  " + line;
        }
        return out;
    }

  private:
    engine::Context& context() { return game_->context(); }
    engine::Events& events() { return context().events(); }
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    static std::string text(engine::Vec2 p) {
        return "(" + std::to_string(static_cast<int>(p.x)) + ", " +
               std::to_string(static_cast<int>(p.y)) + ")";
    }
    void note(std::string line) {
        recent_.push_back(std::move(line));
        if (recent_.size() > kEventsRemembered) {
            recent_.pop_front();
        }
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            context().stage().step(kFrame);
        }
    }

    MainScene* gameOnTop() {
        engine::Scene* running = context().stage().getRunningScene();
        MainScene* scene = running == nullptr ? nullptr : MainScene::findIn(running);
        return scene != nullptr && scene->getCardDealer() != nullptr ? scene : nullptr;
    }

    engine::Vec2 anywhere() {
        const engine::Size frame = context().view()->getFrameSize();
        return {static_cast<float>(pick(static_cast<int>(frame.width))),
                static_cast<float>(pick(static_cast<int>(frame.height)))};
    }

    // A point on a card of the table (any card, covered ones too) or a pile's picture.
    engine::Vec2 cardPoint() {
        MainScene* scene = gameOnTop();
        if (scene == nullptr) {
            return anywhere();
        }
        const auto& children = scene->getCardDealer()->getChildren();
        if (children.empty()) {
            return anywhere();
        }
        const engine::Node& node =
            *children[static_cast<size_t>(pick(static_cast<int>(children.size())))];
        engine::Vec2 at = node.getParent()->convertToWorldSpace(node.getPosition());
        const engine::Size size = node.getBoundingBox().size;
        at.x += static_cast<float>(pick(21) - 10) / 20.f * size.width;
        at.y += static_cast<float>(pick(21) - 10) / 20.f * size.height;
        return context().view()->designToPixel(at);
    }

    void tap(engine::Vec2 at, const std::string& what) {
        note(what + " at " + text(at));
        events().touchBegan(at);
        step(1 + (pick(4) == 0 ? pick(6) : 0));
        events().touchEnded(at);
        step(1);
    }

    void drag() {
        const engine::Vec2 from = cardPoint();
        const engine::Vec2 to = pick(3) == 0 ? anywhere() : cardPoint();
        const int hold = pick(9);
        const int steps = 1 + pick(8);
        const int ending = pick(8);  // 0: a second finger, 1: taken away, else lifted
        note("drag " + text(from) + " to " + text(to) +
             (ending == 0   ? " with a second finger"
              : ending == 1 ? ", cancelled"
                            : ""));
        events().touchBegan(from);
        step(1 + hold);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            events().touchMoved(from + (to - from) * t);
            step(1);
            if (ending == 0 && i == (steps + 1) / 2) {
                events().touchBegan(anywhere());
                step(1);
            }
        }
        if (ending == 1) {
            events().touchCancelled(to);
        } else {
            events().touchEnded(to);
        }
        step(1);
    }

    // A button of the bar, the play menu or the auto-place button, when it is shown.
    void button() {
        MainScene* scene = gameOnTop();
        struct Button {
            int menu;
            int item;
        };
        static constexpr Button kButtons[] = {
            {MainScene::kTagActionMenu, MainScene::kTagHelpButton},
            {MainScene::kTagActionMenu, MainScene::kTagPlayMenuButton},
            {MainScene::kTagActionMenu, MainScene::kTagUndoButton},
            {MainScene::kTagActionMenu, MainScene::kTagOptionButton},
            {MainScene::kTagActionMenu, MainScene::kTagHintButton},
            {MainScene::kTagPlayMenu, MainScene::kTagRetryButton},
            {MainScene::kTagPlayMenu, MainScene::kTagNewGameButton},
            {MainScene::kTagPlayMenu, MainScene::kTagCancelButton},
            {MainScene::kTagAutoPlaceMenu, MainScene::kTagAutoPlaceButton},
        };
        const Button b = kButtons[pick(static_cast<int>(std::size(kButtons)))];
        const engine::Node* menu = scene == nullptr ? nullptr : scene->getChildByTag(b.menu);
        const engine::Node* item = menu == nullptr ? nullptr : menu->getChildByTag(b.item);
        if (item == nullptr || !item->isVisible()) {
            tap(anywhere(), "tap anywhere (no button)");
            return;
        }
        const engine::Size size = item->getContentSize();
        const engine::Vec2 centre =
            item->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        tap(context().view()->designToPixel(centre),
            "button " + std::to_string(b.menu) + "/" + std::to_string(b.item));
    }

    // Once nothing moves: the breaches of the game's table, if the game is on top.
    std::vector<std::string> checkAtRest() {
        engine::Stage& stage = context().stage();
        for (int i = 0; i < kLongestRest; ++i) {
            const engine::Scene* running = stage.getRunningScene();
            if (running != nullptr && !stage.isInTransition() && !anyActionIn(*running)) {
                break;
            }
            step(1);
        }
        MainScene* scene = gameOnTop();
        if (scene == nullptr || stage.isInTransition() || anyActionIn(*stage.getRunningScene())) {
            return {};
        }
        std::vector<std::string> breaches = partitionBreaches(*scene->getCardDealer());
        for (std::string& breach : restingBreaches(*scene->getCardDealer())) {
            breaches.push_back(std::move(breach));
        }
        ++checks_;
        return breaches;
    }

  public:
    long checks_ = 0;

  private:
    std::mt19937_64 random_;
    std::unique_ptr<testing::TestGame> game_;
    std::unique_ptr<GameApp> app_;
    bool launched_ = false;
    bool background_ = false;
    std::deque<std::string> recent_;
};

TEST(Monkey, EveryCardIsDrawnWhereTheTableHasItWheneverTheGameRests) {
    const long budget = fromEnvironment("KLONDIKE_MONKEY_EVENTS", kDefaultEvents);
    const uint64_t firstSeed =
        static_cast<uint64_t>(fromEnvironment("KLONDIKE_MONKEY_SEED", kDefaultSeed));
    long events = 0;
    long checks = 0;
    int games = 0;
    for (uint64_t seed = firstSeed; events < budget; ++seed, ++games) {
        const int layout = kLayouts[games % std::size(kLayouts)];
        const engine::Size frame = kFrames[games % std::size(kFrames)];
        Monkey monkey(seed, layout, frame);
        ASSERT_TRUE(monkey.launched());
        for (long k = 0; k < kEventsPerGame && events < budget; ++k, ++events) {
            const std::vector<std::string> breaches = monkey.event();
            if (!breaches.empty()) {
                std::string lines;
                for (const std::string& breach : breaches) {
                    lines += "\n  " + breach;
                }
                FAIL() << "seed " << seed << " (settingFlag " << layout << ", " << frame.width
                       << " x " << frame.height << "), event " << k << ":" << lines
                       << "\nafter:" << monkey.recent();
            }
        }
        checks += monkey.checks_;
    }
    std::printf("monkey: %ld events in %d games, %ld checks at rest\n", events, games, checks);
    EXPECT_GT(checks, events / 10);
}

}  // namespace
}  // namespace klondike::robot
