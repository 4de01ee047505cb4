// Going to the background and back through the application object: the host loop keeps
// stepping, yet nothing advances; on return the deal, the moving cards and the clock go on from
// where they stopped, frame for frame as in a run that never left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dealer_table.h"
#include "engine/context.h"
#include "engine/events.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/stage.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/cards/card.h"
#include "game/dealer/klondike_dealer.h"
#include "game/overlays/parameter_layer.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/startup/game_app.h"
#include "tests/support/test_game.h"

namespace klondike::robot {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kBackgroundFrames = 30 * 60;  // the host loop runs on for 30 s
// The script, in frames of the game's own time (frames in the background not counted).
constexpr int kMidDeal = 20;      // cards are flying to the columns
constexpr int kStockTouch = 200;  // in play: a card is drawn from the stock
constexpr int kMidDraw = 203;     // the drawn card is on its way to the waste
constexpr int kEnd = 420;
constexpr uint64_t kSeed = 5;

// What can be seen of a card.
struct CardPose {
    int id = 0;
    float x = 0.f, y = 0.f;
    float rotation = 0.f;
    float turn = 1.f;
    bool up = false;
    bool operator==(const CardPose&) const = default;
};

// Everything that moves or counts, after one frame.
struct Moment {
    double clock = 0.0;
    int state = 0;
    int elapsed = 0;
    int score = 0;
    int moves = 0;
    std::string panel;
    std::vector<CardPose> cards;  // by card ID
    bool operator==(const Moment&) const = default;
};

std::string describe(const Moment& m) {
    std::ostringstream out;
    out << "clock " << m.clock << ", state " << m.state << ", time " << m.elapsed << ", score "
        << m.score << ", moves " << m.moves << ", panel \"" << m.panel << "\", " << m.cards.size()
        << " cards";
    for (const CardPose& c : m.cards) {
        if (c.id < 3) {
            out << "; " << model::cardName(c.id) << " at (" << c.x << ", " << c.y << ") turn "
                << c.turn;
        }
    }
    return out.str();
}

void PrintTo(const Moment& m, std::ostream* out) {
    *out << describe(m);
}

// One run of the program through its application object, on a fresh context.
class AppRun {
  public:
    AppRun() : world_(setup(), "klondike-bg") {
        launched_ = session().launch(app_);
        game_ = MainScene::findIn(context().stage().getRunningScene());
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    bool ready() const { return launched_ && game_ != nullptr; }
    // The host session the run stands on, as a host's.
    engine::HostSession& session() { return world_.session(); }
    engine::Stage& stage() { return context().stage(); }
    MainScene& game() { return *game_; }

    // One turn of the host loop.
    void frame() { stage().step(kFrame); }

    Moment now() {
        Moment m;
        m.clock = stage().time();
        m.state = game_->getSceneState();
        m.elapsed = game_->getElapsedTime();
        m.score = game_->getScore();
        m.moves = game_->getPlayMoveCount();
        for (int tag :
             {ParameterLayer::kTagTime, ParameterLayer::kTagScore, ParameterLayer::kTagMove}) {
            if (const auto* label = dynamic_cast<const engine::Label*>(
                    game_->getParameterLayer()->getChildByTag(tag))) {
                m.panel += label->getString() + ";";
            }
        }
        for (const auto& child : game_->getCardDealer()->getChildren()) {
            if (const auto* card = dynamic_cast<const Card*>(child.get())) {
                m.cards.push_back(CardPose{card->getCardID(), card->getPositionX(),
                                           card->getPositionY(), card->getRotation(),
                                           card->getTurn(), card->getFaceSide()});
            }
        }
        std::sort(m.cards.begin(), m.cards.end(),
                  [](const CardPose& a, const CardPose& b) { return a.id < b.id; });
        return m;
    }

    // A touch on the stock's top card, handed to the session in view pixels.
    void touchStock() {
        KlondikeDealer& dealer = *game_->getCardDealer();
        ASSERT_FALSE(dealer.getDeckCards().empty());
        const engine::Vec2 pixel = context().view()->designToPixel(
            dealer.convertToWorldSpace(dealer.getDeckCards().back()->getCardPosition()));
        session().handle(engine::HostEvent::touch(engine::HostEvent::Kind::TouchBegan, pixel));
        session().handle(engine::HostEvent::touch(engine::HostEvent::Kind::TouchEnded, pixel));
    }

  private:
    static testing::GameSetup setup() {
        testing::GameSetup setup;
        setup.assetRoot = KLONDIKE_PACK_DIR;
        setup.seed = kSeed;
        setup.integers["StartUpCount"] = 1;  // neither first-run dialog
        setup.frame = engine::Size(640, 1136);
        setup.viewName = "host";
        return setup;
    }
    engine::Context& context() { return world_.context(); }

    testing::TestGame world_;
    GameApp app_;
    bool launched_ = false;
    MainScene* game_ = nullptr;
};

// The moments after each frame of the script; with `backgrounds`, the program goes to the
// background at the two marked frames and the host loop runs on for 30 s each time. `frozen`
// gets, for each stay in the background, whether every frame there left everything as it was.
std::vector<Moment> play(bool backgrounds, std::vector<std::string>* frozen = nullptr) {
    AppRun run;
    EXPECT_TRUE(run.ready());
    std::vector<Moment> moments;
    if (!run.ready()) {
        return moments;
    }
    for (int frame = 1; frame <= kEnd; ++frame) {
        if (frame == kStockTouch + 1) {
            run.touchStock();
        }
        run.frame();
        moments.push_back(run.now());
        if (backgrounds && (frame == kMidDeal || frame == kMidDraw)) {
            const Moment before = moments.back();
            run.session().handle(engine::HostEvent::of(engine::HostEvent::Kind::Background));
            std::string fault;
            for (int k = 0; k < kBackgroundFrames && fault.empty(); ++k) {
                if (run.stage().nextDueIn() != std::numeric_limits<double>::infinity()) {
                    fault = "the host is asked for frames in the background";
                }
                run.frame();
                const Moment still = run.now();
                if (!(still == before)) {
                    fault = "after " + std::to_string(k + 1) +
                            " frames in the background: " + describe(still) + "\nwas " +
                            describe(before);
                }
            }
            run.session().handle(engine::HostEvent::of(engine::HostEvent::Kind::Foreground));
            if (frozen != nullptr) {
                frozen->push_back(fault);
            }
        }
    }
    return moments;
}

TEST(Background, NothingAdvancesThereAndEverythingGoesOnFromWhereItStoppedOnReturn) {
    const std::vector<Moment> steady = play(false);
    std::vector<std::string> frozen;
    const std::vector<Moment> interrupted = play(true, &frozen);
    ASSERT_EQ(steady.size(), static_cast<size_t>(kEnd));
    ASSERT_EQ(interrupted.size(), steady.size());

    // The marked frames are worth freezing: cards move there, and the clock runs afterwards.
    const auto at = [&steady](int frame) { return steady[static_cast<size_t>(frame - 1)]; };
    EXPECT_EQ(at(kMidDeal).state, scene_state::kNoGame) << "still dealing";
    EXPECT_NE(at(kMidDeal).cards, at(kMidDeal + 1).cards) << "cards move mid-deal";
    EXPECT_EQ(at(kMidDraw).state, scene_state::kInPlay);
    EXPECT_EQ(at(kMidDraw).moves, 1) << "the stock touch was a move";
    EXPECT_NE(at(kMidDraw).cards, at(kMidDraw + 1).cards) << "the drawn card moves";
    EXPECT_GT(at(kEnd).elapsed, at(kMidDraw).elapsed) << "the clock runs";
    EXPECT_NE(at(kMidDraw).panel, "");

    ASSERT_EQ(frozen.size(), 2u);
    EXPECT_EQ(frozen[0], "") << "in the background mid-deal";
    EXPECT_EQ(frozen[1], "") << "in the background mid-draw";

    // Back in the foreground the run goes on exactly as the one that never left.
    for (int frame = 1; frame <= kEnd; ++frame) {
        const Moment& a = steady[static_cast<size_t>(frame - 1)];
        const Moment& b = interrupted[static_cast<size_t>(frame - 1)];
        ASSERT_EQ(a, b) << "frame " << frame;
    }
}

}  // namespace
}  // namespace klondike::robot
