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
#include <functional>
#include <string>
#include <vector>

#include "bench/game_frames/frame_figures.h"
#include "bench/game_frames/game_run.h"
#include "game/cards/card_id.h"
#include "game/scene/scene_state.h"
#include "tests/support/table_touches.h"
#include "tests/support/temp_dir.h"

namespace {

using bench::FrameTimes;
using bench::GameRun;
using bench::PhaseFigures;

constexpr float kFrame = 1.0f / 60.0f;
// Option switches: normal layout, draw three, panel shown (the defaults).
constexpr int kDrawThreeFlags = 76;
// Each phase is played this many times from a fresh start.
constexpr int kRuns = 3;

constexpr float kDealSeconds = 3.0f;
constexpr float kWinSeconds = 4.0f;  // banner, dimming and four shots of fireworks
constexpr float kDragHoldSeconds = 0.1f;
constexpr float kDragSeconds = 2.5f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kMoveSettleSeconds = bench::kMoveSettleSeconds;

int framesFor(float seconds) {
    return static_cast<int>(seconds * 60.0f + 0.5f);
}

// Where a touch lands: a column's top card, or the visible strip of the card `depth` below.
engine::Vec2 cardPoint(GameRun& run, int column, int depth) {
    return klondike::testing::columnCardPoint(run.dealer(), column, depth).value();
}

// A drop point on a column: its top card, or its anchor when empty.
engine::Vec2 dropPoint(GameRun& run, int column) {
    return klondike::testing::columnDropPoint(run.dealer(), column);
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
    PhaseFigures& phase = bench::figuresOf(firstStart ? name + " (window, 1st start)"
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
                run.drag(cardPoint(run, from, 0), dropPoint(run, 6));
            }
            run.tap(cardPoint(run, 0, 0));  // the ace goes up
            run.advance(kMoveSettleSeconds);
            constexpr int kRun = 4;
            if (run.dealer().checkFaceSideCount(6) != kRun ||
                !run.dealer().getRowCards(0).empty()) {
                return "the run was not built";
            }

            const engine::Vec2 start = cardPoint(run, 6, kRun - 1);
            const engine::Vec2 end = dropPoint(run, 0);
            // Over the table: to the left edge, across to the right, back to the first column.
            const std::vector<engine::Vec2> path = {start, {30, 150}, {290, 250}, {160, 120}, end};
            run.record(&times);
            run.touches().down(start);
            run.advance(kDragHoldSeconds);
            const int moves = framesFor(kDragSeconds);
            const int legs = static_cast<int>(path.size()) - 1;
            bool dragging = false;
            for (int i = 1; i <= moves; ++i) {
                const float along = static_cast<float>(i * legs) / static_cast<float>(moves);
                const int leg = std::min(legs - 1, static_cast<int>(along));
                const float t = along - static_cast<float>(leg);
                run.touches().move(path[leg] + (path[leg + 1] - path[leg]) * t);
                dragging = dragging || run.scene()->getIsDragging();
            }
            run.touches().up(end);
            run.advance(kSettleSeconds);
            if (!dragging || run.dealer().getRowCards(0).size() != kRun) {
                return "the run was not dragged to the first column";
            }
            return run.checkLastFrame();
        });
}
BENCHMARK(BM_GameDragRun)->Apply(phaseOptions);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printFigures(bench::kFrameWidth, bench::kFrameHeight, kRuns, kFrame);
    return 0;
}
