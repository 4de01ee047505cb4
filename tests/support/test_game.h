#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/context.h"
#include "engine/store.h"
#include "engine/view.h"
#include "game/app/game_manager.h"
#include "tests/support/temp_dir.h"

namespace klondike::testing {

// Pictures are drawn for two pixels a design unit; test views show them so.
constexpr float kTestContentScale = 2.f;

// How a test's game starts.
struct GameSetup {
    // Where pictures, sheets and sounds are read from ("" the working directory).
    std::string assetRoot;
    engine::Platform platform = engine::Platform::Android;
    engine::Language language = engine::Language::English;
    uint64_t seed = 1;
    // Integers and flags written to the store, and flushed, before the game starts.
    std::map<std::string, int> integers;
    std::map<std::string, bool> flags;
    // With a design size, a view of that many units at kTestContentScale pixels a unit (the
    // design fills it); with only a frame size, a view of that many pixels for the game to set
    // up; with neither, no view.
    std::optional<engine::Size> design;
    std::optional<engine::Size> frame;
    std::string viewName = "test";
};

// The surroundings of a game for one test, made in the order a host makes them: a settings store
// in a fresh temporary directory, a fresh game manager, a context on the store with a seeded
// random source, the stored values, the view. The game manager is forgotten before the context
// goes, and the directory last.
class TestGame {
  public:
    explicit TestGame(const GameSetup& setup, const std::string& prefix = "klondike-game")
        : dir_(prefix) {
        restart(setup);
    }
    ~TestGame() {
        GameManager::resetForTests();
        context_.reset();
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // A new run on the same store directory: a fresh manager and context, made as above.
    void restart(const GameSetup& setup) {
        GameManager::resetForTests();
        context_.reset();
        engine::Context::Config config;
        config.assetRoot = setup.assetRoot;
        config.storeDir = dir_.str();
        config.platform = setup.platform;
        config.language = setup.language;
        context_ = std::make_unique<engine::Context>(config);
        context_->random().seed(setup.seed);
        engine::Store& store = context_->store();
        for (const auto& [key, value] : setup.integers) {
            store.setInteger(key, value);
        }
        for (const auto& [key, value] : setup.flags) {
            store.setBool(key, value);
        }
        if (!setup.integers.empty() || !setup.flags.empty()) {
            store.flush();
        }
        if (setup.design) {
            const engine::Size design = *setup.design;
            auto view = std::make_unique<engine::View>(
                setup.viewName,
                engine::Size(design.width * kTestContentScale, design.height * kTestContentScale));
            view->setDesignResolutionSize(design.width, design.height,
                                          engine::View::Policy::ShowAll);
            view->setContentScaleFactor(kTestContentScale);
            context_->setView(std::move(view));
        } else if (setup.frame) {
            context_->setView(std::make_unique<engine::View>(setup.viewName, *setup.frame));
        }
    }

    engine::Context& context() const { return *context_; }
    const std::filesystem::path& storeDir() const { return dir_.path(); }

  private:
    TempDir dir_;
    std::unique_ptr<engine::Context> context_;
};

}  // namespace klondike::testing
