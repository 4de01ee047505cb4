// The cost on the frame's thread of keeping the game in progress after a move: the game taken
// from the scene and the dealer, its text made, and the text handed to the store's writer thread
// (the disk write itself runs on that thread). The game is a real one on the android-720x1280
// profile, started as the desktop host starts it, with a history of 200 moves (the waste drawn
// and turned back by touches of the stock); the counters give the file's size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/store.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "game/resume/saved_game.h"
#include "game/resume/saved_game_file.h"
#include "game/resume/saved_game_text.h"
#include "game/scene/main_scene.h"
#include "game/scene/scene_state.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"
#include "tests/support/temp_dir.h"

namespace {

using klondike::MainScene;

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStartUpCount = 3;
constexpr int kMoves = 200;

// A game in play with kMoves records in its history, on a store in a temporary directory.
class GameWithHistory {
  public:
    GameWithHistory() : dir_(klondike::testing::makeTempDir("klondike-bench-resume")) {
        klondike::GameManager::resetForTests();
        engine::Context::Config config;
        config.assetRoot = KLONDIKE_PACK_DIR;
        config.storeDir = dir_.string();
        config.platform = engine::Platform::Android;
        context_ = std::make_unique<engine::Context>(config);
        context_->random().seed(7);
        context_->setView(std::make_unique<engine::View>(klondike::GameApp::kViewName,
                                                         engine::Size(kFrameWidth, kFrameHeight)));
        context_->store().setInteger("StartUpCount", kStartUpCount);
        context_->store().flush();
        app_ = klondike::createGameApp();
        app_->launch();
        for (int i = 0; i < 240 && !inPlay(); ++i) {
            context_->stage().step(kFrame);
        }
        if (MainScene* scene = MainScene::current()) {
            while (static_cast<int>(scene->getMoveHistory().size()) < kMoves) {
                scene->runOpenDeck(true);
            }
        }
    }
    ~GameWithHistory() {
        app_.reset();
        klondike::GameManager::resetForTests();
        context_.reset();
        std::filesystem::remove_all(dir_);
    }

    MainScene* scene() const { return inPlay() ? MainScene::current() : nullptr; }
    std::string dir() const { return dir_.string(); }

  private:
    static bool inPlay() {
        const MainScene* scene = MainScene::current();
        return scene != nullptr && scene->getSceneState() == klondike::scene_state::kInPlay;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Context> context_;
    std::unique_ptr<klondike::GameApp> app_;
};

// The whole step as the scene makes it after a move: take the game, write its text, hand it over.
void BM_SaveAfterMove(benchmark::State& state) {
    GameWithHistory game;
    MainScene* scene = game.scene();
    if (scene == nullptr || scene->getMoveHistory().size() != static_cast<size_t>(kMoves)) {
        state.SkipWithError("the game did not start");
        return;
    }
    klondike::SavedGameFile file(game.dir());
    for (auto _ : state) {
        file.save(scene->captureGame());
    }
    file.finishWrites();
    state.counters["moves"] = static_cast<double>(scene->getMoveHistory().size());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file.path()));
}
BENCHMARK(BM_SaveAfterMove)->Unit(benchmark::kMicrosecond);

// Its parts: the game taken from the scene and the dealer, and its text.
void BM_CaptureGame(benchmark::State& state) {
    GameWithHistory game;
    MainScene* scene = game.scene();
    if (scene == nullptr) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene->captureGame());
    }
}
BENCHMARK(BM_CaptureGame)->Unit(benchmark::kMicrosecond);

void BM_WriteText(benchmark::State& state) {
    GameWithHistory game;
    MainScene* scene = game.scene();
    if (scene == nullptr) {
        state.SkipWithError("the game did not start");
        return;
    }
    const klondike::SavedGame saved = scene->captureGame();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = klondike::saved_game_text::write(saved);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteText)->Unit(benchmark::kMicrosecond);

}  // namespace
