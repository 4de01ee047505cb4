// Frame times of the game itself, as the desktop host runs it in its headless script mode on the
// android-720x1280 profile: one frame is Stage::step(1/60) (with the touch given in that frame)
// then the draw list built and drawn offscreen at 720 x 1280 by the software renderer. Three
// phases are timed frame by frame: the deal after start-up, a win with fireworks in draw-three
// mode, and a drag of a run across the table. The maximum frame is what counts against the
// 16.7 ms of a 60 Hz display; a table of every phase is printed after the benchmarks.
// Argument window:1 draws as the windowed host does on any start after its first: the font
// configuration loaded before the game starts, the picture disk cache (filled by an untimed run
// of the same phase), incremental drawing into a target that keeps the last frame, and pictures
// decoded and resampled on helper threads. window:2 draws so on the first start on a machine,
// with an empty picture cache for every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/picture_disk_cache.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/sdl_font_backend.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/cards/card_id.h"
#include "game/dealer/klondike_dealer.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_game.h"

namespace {

using klondike::KlondikeDealer;
using klondike::MainScene;
using Clock = std::chrono::steady_clock;

// The android-720x1280 profile.
constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr float kFrame = 1.0f / 60.0f;
// One 60 Hz frame, in milliseconds.
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr uint64_t kSeed = 7;
// A start counter that is neither the first start (layout question) nor a review start.
constexpr int kStartUpCount = 3;
// Option switches: normal layout, draw three, panel shown (the defaults).
constexpr int kDrawThreeFlags = 76;
// Each phase is played this many times from a fresh start.
constexpr int kRuns = 3;

constexpr float kDealSeconds = 3.0f;
constexpr float kWinSeconds = 4.0f;  // banner, dimming and four shots of fireworks
constexpr float kDragHoldSeconds = 0.1f;
constexpr float kDragSeconds = 2.5f;
constexpr float kSettleSeconds = 0.5f;
// Frames for a card move to end and "PLACED" to be handled.
constexpr float kMoveSettleSeconds = 0.3f;
// A point on the visible strip of a card partly covered by the next card of its column.
constexpr float kCoveredCardOffset = 25.0f;

int framesFor(float seconds) {
    return static_cast<int>(seconds * 60.0f + 0.5f);
}

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Update and draw times of the frames of one phase, in milliseconds.
struct FrameTimes {
    std::vector<double> update;
    std::vector<double> draw;

    double totalMs() const {
        double sum = 0;
        for (size_t i = 0; i < update.size(); ++i) {
            sum += update[i] + draw[i];
        }
        return sum;
    }
};

// Every frame of every run of a phase, for the counters and the closing table.
struct PhaseFigures {
    std::vector<double> frame;
    double updateSum = 0, drawSum = 0, updateMax = 0, drawMax = 0;
    double worst = 0;
    size_t worstIndex = 0;  // of the slowest frame, counted from the start of its phase

    void add(const FrameTimes& times) {
        for (size_t i = 0; i < times.update.size(); ++i) {
            frame.push_back(times.update[i] + times.draw[i]);
            if (frame.back() > worst) {
                worst = frame.back();
                worstIndex = i;
            }
            updateSum += times.update[i];
            drawSum += times.draw[i];
            updateMax = std::max(updateMax, times.update[i]);
            drawMax = std::max(drawMax, times.draw[i]);
        }
    }
    double count() const { return static_cast<double>(frame.size()); }
    double mean() const { return frame.empty() ? 0 : (updateSum + drawSum) / count(); }
    double percentile(double p) const {
        if (frame.empty()) {
            return 0;
        }
        std::vector<double> sorted = frame;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
    }
    int overBudget() const {
        return static_cast<int>(
            std::count_if(frame.begin(), frame.end(), [](double ms) { return ms > kBudgetMs; }));
    }
};

// The phases in the order they ran.
std::vector<std::pair<std::string, PhaseFigures>>& figures() {
    static std::vector<std::pair<std::string, PhaseFigures>> all;
    return all;
}

PhaseFigures& figuresOf(const std::string& name) {
    for (auto& [phase, values] : figures()) {
        if (phase == name) {
            values = PhaseFigures{};
            return values;
        }
    }
    return figures().emplace_back(name, PhaseFigures{}).second;
}

// The game started as the desktop host starts it for a script: a context on a fresh store in a
// temporary directory, the stand-in pack, the recording audio, SDL fonts, a seeded random source,
// the profile's view, the application object launched; frames drawn offscreen at the frame size.
// Given a picture cache directory it draws as the window does (see the top of the file).
class GameRun {
  public:
    GameRun(int settingFlag, const std::string& pictureCache) {
        const bool asWindow = !pictureCache.empty();
        if (asWindow) {
            fonts_.prepare();
        }
        klondike::testing::GameSetup setup;
        setup.assetRoot = KLONDIKE_PACK_DIR;
        setup.seed = kSeed;
        setup.integers = {{"StartUpCount", kStartUpCount}, {"settingFlag", settingFlag}};
        setup.frame = engine::Size(kFrameWidth, kFrameHeight);
        setup.viewName = klondike::GameApp::kViewName;
        world_ = std::make_unique<klondike::testing::TestGame>(setup, "klondike-bench");
        world_->context().setFontBackend(&fontBackend_);
        app_ = klondike::createGameApp();
        if (!app_->launch()) {
            error_ = "the application did not start";
            return;
        }
        target_ = std::make_unique<engine::OffscreenTarget>(fonts_, kFrameWidth, kFrameHeight);
        if (asWindow) {
            pictures_ = std::make_unique<engine::PictureDiskCache>(pictureCache);
            target_->pictures().setDiskCache(pictures_.get());
            target_->renderer().setIncremental(true);
            target_->pictures().setBackground(true);
        }
    }

    ~GameRun() {
        target_.reset();
        app_.reset();
        world_.reset();
    }

    const std::string& error() const { return error_; }
    // An error when the frame on the target is not what a whole drawing of the stage gives
    // (incremental drawing must leave nothing behind); "" when it is.
    std::string checkLastFrame() {
        engine::OffscreenTarget whole(fonts_, kFrameWidth, kFrameHeight);
        whole.render(world_->context().stage());
        return whole.pixels() == target_->pixels() ? ""
                                                   : "the last frame differs from a whole drawing";
    }
    // Frames from now on are timed into times (null: not timed).
    void record(FrameTimes* times) { times_ = times; }

    // One frame: the input of this frame, the step, the drawing.
    void frame(const std::function<void()>& input = {}) {
        const Clock::time_point start = Clock::now();
        if (input) {
            input();
        }
        world_->context().stage().step(kFrame);
        const Clock::time_point stepped = Clock::now();
        target_->render(world_->context().stage());
        benchmark::DoNotOptimize(target_->pixels().data());
        const Clock::time_point drawn = Clock::now();
        if (times_ != nullptr) {
            times_->update.push_back(msBetween(start, stepped));
            times_->draw.push_back(msBetween(stepped, drawn));
        }
    }
    void advance(float seconds) {
        for (int i = framesFor(seconds); i > 0; --i) {
            frame();
        }
    }
    bool waitForPlay() {
        for (int i = framesFor(5.0f); i > 0 && scene()->getSceneState() != kInPlay; --i) {
            frame();
        }
        return scene()->getSceneState() == kInPlay;
    }

    MainScene* scene() { return MainScene::current(); }
    KlondikeDealer& dealer() { return *scene()->getCardDealer(); }

    // Touch phases at a point in design units, each followed by one frame.
    void down(engine::Vec2 at) {
        frame([&] {
            world_->context().events().touchBegan(world_->context().view()->designToPixel(at));
        });
    }
    void move(engine::Vec2 at) {
        frame([&] {
            world_->context().events().touchMoved(world_->context().view()->designToPixel(at));
        });
    }
    void up(engine::Vec2 at) {
        frame([&] {
            world_->context().events().touchEnded(world_->context().view()->designToPixel(at));
        });
    }
    void tap(engine::Vec2 at) {
        down(at);
        up(at);
    }
    // Down, a hold, moves in `steps` frames to `to`, up; then the cards settle.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        down(from);
        advance(kDragHoldSeconds);
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        up(to);
        advance(kMoveSettleSeconds);
    }

    // Where a touch lands: a column's top card, or the visible strip of the card `depth` below.
    engine::Vec2 columnCardPoint(int column, int depth) {
        const auto& cards = dealer().getRowCards(column);
        engine::Vec2 at = cards[cards.size() - 1 - depth]->getCardPosition();
        if (depth > 0) {
            at.y += kCoveredCardOffset;
        }
        return at;
    }
    // A drop point on a column: its top card, or its anchor when empty.
    engine::Vec2 columnDropPoint(int column) {
        const auto& cards = dealer().getRowCards(column);
        if (!cards.empty()) {
            return cards.back()->getCardPosition();
        }
        const engine::Vec2 anchor = dealer().getAnchorPos(KlondikeDealer::kColumnAnchor);
        return engine::Vec2(anchor.x + static_cast<float>(column * dealer().getRowW()), anchor.y);
    }

    // Gives the dealt cards new identities (the pictures stay as dealt; the rules read the IDs).
    // columns[c] lists column c from its top card down, stock the stock from its top down; -1
    // or a missing entry is any card not named elsewhere.
    void arrange(const std::array<std::vector<int>, 7>& columns, const std::vector<int>& stock) {
        std::vector<bool> named(klondike::kCardCount, false);
        for (const auto& column : columns) {
            for (int id : column) {
                if (id >= 0) {
                    named[id] = true;
                }
            }
        }
        for (int id : stock) {
            named[id] = true;
        }
        int free = 0;
        auto pick = [&](const std::vector<int>& wanted, size_t k) {
            if (k < wanted.size() && wanted[k] >= 0) {
                return wanted[k];
            }
            while (named[free]) {
                ++free;
            }
            named[free] = true;
            return free;
        };
        for (int c = 0; c < 7; ++c) {
            const auto& cards = dealer().getRowCards(c);
            for (size_t depth = 0; depth < cards.size(); ++depth) {
                cards[cards.size() - 1 - depth]->setCardID(pick(columns[c], depth));
            }
        }
        const auto& deck = dealer().getDeckCards();
        for (size_t k = 0; k < deck.size(); ++k) {
            deck[deck.size() - 1 - k]->setCardID(pick(stock, k));
        }
    }

    int foundationCards() {
        int count = 0;
        for (int f = 0; f < klondike::kFoundationCount; ++f) {
            count += static_cast<int>(dealer().getCellCards(f).size());
        }
        return count;
    }

    // Plays by taps and stock touches, sending cards to the foundations, until only `leave`
    // cards are off them; false when it gets stuck. Needs a table that allows it.
    bool playOut(int leave) {
        constexpr int kMaxSteps = 400;
        const int target = klondike::kCardCount - leave;
        for (int step = 0; step < kMaxSteps && foundationCards() < target; ++step) {
            if (playOneToFoundation()) {
                continue;
            }
            if (dealer().getDeckCards().empty() &&
                dealer().getCellCards(klondike::kWasteCell).empty()) {
                return false;
            }
            tap(dealer().getAnchorPos(KlondikeDealer::kStockAnchor));
            advance(0.12f);
        }
        return foundationCards() == target;
    }

    // Particles of the fireworks on the table now.
    int particles() {
        int count = 0;
        for (const auto& child : dealer().getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
                count += sprite->pictureName().rfind("particle_", 0) == 0 ? 1 : 0;
            }
        }
        return count;
    }

  private:
    static constexpr int8_t kInPlay = klondike::scene_state::kInPlay;

    // Taps a column top or the waste's top card that can go to a foundation.
    bool playOneToFoundation() {
        for (int c = 0; c < klondike::kColumnCount; ++c) {
            const auto& cards = dealer().getRowCards(c);
            if (cards.empty() || !cards.back()->getFaceSide()) {
                continue;
            }
            const bool king = dealer().checkRowBackIsKing(c, 0, false);
            if (klondike::isCellResult(dealer().searchCell(c, 0, false, king))) {
                tap(cards.back()->getCardPosition());
                advance(kMoveSettleSeconds);
                return true;
            }
        }
        const int waste = klondike::kWasteCell;
        if (dealer().getCellCards(waste).empty()) {
            return false;
        }
        const bool king = dealer().checkRowBackIsKing(waste, 0, true);
        if (!klondike::isCellResult(dealer().searchCell(waste, 0, true, king))) {
            return false;
        }
        advance(0.15f);  // a card just dealt is still on its way to the waste
        tap(dealer().getCellCards(waste).back()->getCardPosition());
        advance(kMoveSettleSeconds);
        return true;
    }

    std::string error_;
    engine::FontLibrary fonts_;
    engine::SdlFontBackend fontBackend_{fonts_};
    std::unique_ptr<klondike::testing::TestGame> world_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::PictureDiskCache> pictures_;
    std::unique_ptr<engine::OffscreenTarget> target_;
    FrameTimes* times_ = nullptr;
};

// A winnable table: aces to sevens in the columns, layer by layer from the top in rank order, so
// that every column top can go to a foundation; eights to kings in the stock in groups of three
// that come out with the card that fits first on top.
void arrangeWinnable(GameRun& run) {
    std::vector<int> low;
    std::vector<int> high;
    for (int r = klondike::kAceRank; r <= klondike::kKingRank; ++r) {
        for (int s = 0; s < klondike::kSuitCount; ++s) {
            (r <= 7 ? low : high).push_back(klondike::cardId(s, r));
        }
    }
    std::array<std::vector<int>, 7> columns;
    size_t next = 0;
    for (int depth = 0; depth < 7; ++depth) {
        for (int column = depth; column < 7; ++column) {
            columns[column].push_back(low[next++]);
        }
    }
    std::vector<int> stock;
    for (size_t group = 0; group < high.size(); group += 3) {
        for (size_t k = 3; k-- > 0;) {
            stock.push_back(high[group + k]);
        }
    }
    run.arrange(columns, stock);
}

// The frames of one phase, timed by play (given the picture cache directory of the window-like
// drawing, or "" for the script's); an error message when the phase could not be played.
using Phase = std::function<std::string(FrameTimes&, const std::string&)>;

void runPhase(benchmark::State& state, const std::string& name, const Phase& play) {
    // 0: as the script draws; 1: as the window draws on a later start; 2: as the window draws on
    // the first start on a machine (an empty picture cache for every run).
    const int64_t mode = state.range(0);
    const bool asWindow = mode != 0;
    const bool firstStart = mode == 2;
    PhaseFigures& phase = figuresOf(firstStart ? name + " (window, 1st start)"
                                    : asWindow ? name + " (as window)"
                                               : name);
    const klondike::testing::TempDir pictures("klondike-bench");
    const std::string cache = asWindow ? pictures.str() + "/pictures" : "";
    if (asWindow && !firstStart) {
        FrameTimes warmUp;
        const std::string error = play(warmUp, cache);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    for (auto _ : state) {
        FrameTimes times;
        const klondike::testing::TempDir fresh("klondike-bench");
        const std::string error = play(times, firstStart ? fresh.str() + "/pictures" : cache);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(times.totalMs() / 1000.0);
        phase.add(times);
    }
    state.counters["frames"] = phase.count() / kRuns;
    state.counters["mean_ms"] = phase.mean();
    state.counters["max_ms"] = phase.worst;
    state.counters["max_at_s"] = static_cast<double>(phase.worstIndex) * kFrame;
    state.counters["p99_ms"] = phase.percentile(0.99);
    state.counters["update_max_ms"] = phase.updateMax;
    state.counters["draw_max_ms"] = phase.drawMax;
    state.counters["over_16.7ms"] = phase.overBudget();
}

// Each phase: its time is that of its timed frames; drawn as the script does, and as the window.
void phaseOptions(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);
    b->ArgName("window")->Arg(0)->Arg(1)->Arg(2);
}

// The deal: the first 3 s of frames after the scene's first frame (the start-up frame, which
// decodes the pictures and counts toward launch to first frame, is timed on its own).
void BM_GameDeal(benchmark::State& state) {
    FrameTimes first;
    runPhase(state, "deal", [&first](FrameTimes& times, const std::string& cache) -> std::string {
        GameRun run(kDrawThreeFlags, cache);
        if (!run.error().empty()) {
            return run.error();
        }
        run.record(&first);
        run.frame();
        run.record(&times);
        run.advance(kDealSeconds);
        if (run.scene()->getSceneState() != klondike::scene_state::kInPlay) {
            return "the deal did not end in play";
        }
        return run.checkLastFrame();
    });
    double worst = 0;  // over the timed runs (not the run that fills the picture cache)
    for (size_t i = first.update.size() - std::min<size_t>(first.update.size(), kRuns);
         i < first.update.size(); ++i) {
        worst = std::max(worst, first.update[i] + first.draw[i]);
    }
    state.counters["first_frame_ms"] = worst;
}
BENCHMARK(BM_GameDeal)->Apply(phaseOptions);

// A win in draw-three mode: the table played out by taps up to the last card, then timed from
// the last move through the banner, the dimming and the four shots of fireworks.
void BM_GameWinWithFireworks(benchmark::State& state) {
    runPhase(
        state, "win + fireworks", [](FrameTimes& times, const std::string& cache) -> std::string {
            GameRun run(kDrawThreeFlags, cache);
            if (!run.error().empty()) {
                return run.error();
            }
            run.frame();
            arrangeWinnable(run);
            if (!run.waitForPlay() || !run.playOut(1)) {
                return "the table could not be played to the last card";
            }
            run.record(&times);
            if (!run.playOut(0)) {
                return "the last card did not go up";
            }
            int mostParticles = 0;
            for (int i = framesFor(kWinSeconds); i > 0; --i) {
                run.frame();
                mostParticles = std::max(mostParticles, run.particles());
            }
            if (run.scene()->getSceneState() != klondike::scene_state::kWon || mostParticles == 0) {
                return "no win with fireworks";
            }
            return run.checkLastFrame();
        });
}
BENCHMARK(BM_GameWinWithFireworks)->Apply(phaseOptions);

// A drag of a run: four face-up cards (king to ten) built on the last column, held, carried over
// the table with a move every frame for 2.5 s and dropped on the first column, emptied before.
void BM_GameDragRun(benchmark::State& state) {
    using klondike::cardId;
    runPhase(
        state, "drag of a run", [](FrameTimes& times, const std::string& cache) -> std::string {
            GameRun run(kDrawThreeFlags, cache);
            if (!run.error().empty()) {
                return run.error();
            }
            run.frame();
            std::array<std::vector<int>, 7> columns;
            columns[0] = {cardId(klondike::kSpades, klondike::kAceRank)};
            columns[3] = {cardId(klondike::kClubs, 10)};
            columns[4] = {cardId(klondike::kHearts, 11)};
            columns[5] = {cardId(klondike::kSpades, 12)};
            columns[6] = {cardId(klondike::kDiamonds, klondike::kKingRank)};
            run.arrange(columns, {});
            if (!run.waitForPlay()) {
                return "play did not start";
            }
            for (int from : {5, 4, 3}) {  // queen, jack, ten onto the king
                run.drag(run.columnCardPoint(from, 0), run.columnDropPoint(6));
            }
            run.tap(run.columnCardPoint(0, 0));  // the ace goes up
            run.advance(kMoveSettleSeconds);
            constexpr int kRun = 4;
            if (run.dealer().checkFaceSideCount(6) != kRun ||
                !run.dealer().getRowCards(0).empty()) {
                return "the run was not built";
            }

            const engine::Vec2 start = run.columnCardPoint(6, kRun - 1);
            const engine::Vec2 end = run.columnDropPoint(0);
            // Over the table: to the left edge, across to the right, back to the first column.
            const std::vector<engine::Vec2> path = {start, {30, 150}, {290, 250}, {160, 120}, end};
            run.record(&times);
            run.down(start);
            run.advance(kDragHoldSeconds);
            const int moves = framesFor(kDragSeconds);
            const int legs = static_cast<int>(path.size()) - 1;
            bool dragging = false;
            for (int i = 1; i <= moves; ++i) {
                const float along = static_cast<float>(i * legs) / static_cast<float>(moves);
                const int leg = std::min(legs - 1, static_cast<int>(along));
                const float t = along - static_cast<float>(leg);
                run.move(path[leg] + (path[leg + 1] - path[leg]) * t);
                dragging = dragging || run.scene()->getIsDragging();
            }
            run.up(end);
            run.advance(kSettleSeconds);
            if (!dragging || run.dealer().getRowCards(0).size() != kRun) {
                return "the run was not dragged to the first column";
            }
            return run.checkLastFrame();
        });
}
BENCHMARK(BM_GameDragRun)->Apply(phaseOptions);

void printTable() {
    if (figures().empty()) {
        return;
    }
    std::printf("\nFrame = step(1/60) + draw at %d x %d, software renderer; budget %.1f ms\n",
                kFrameWidth, kFrameHeight, kBudgetMs);
    std::printf("%-36s %6s %8s %8s %8s %8s %9s %9s %5s\n", "phase", "frames", "mean ms", "p99 ms",
                "max ms", "max at s", "upd max", "draw max", "over");
    for (const auto& [name, phase] : figures()) {
        std::printf("%-36s %6.0f %8.2f %8.2f %8.2f %8.2f %9.2f %9.2f %5d\n", name.c_str(),
                    phase.count(), phase.mean(), phase.percentile(0.99), phase.worst,
                    static_cast<double>(phase.worstIndex) * kFrame, phase.updateMax, phase.drawMax,
                    phase.overBudget());
    }
    std::printf(
        "(%d runs of each phase; max at s: where the slowest frame fell in its phase; "
        "over: frames over the budget)\n",
        kRuns);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    return 0;
}
