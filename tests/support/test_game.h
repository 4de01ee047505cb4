#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/context.h"
#include "engine/host_session.h"
#include "engine/store.h"
#include "engine/touch_driver.h"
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

// The surroundings of a game for one test, made through the host session as a host makes them:
// a settings store in a fresh temporary directory, a fresh game manager, the session's context on
// the store with a seeded random source, the stored values, the view; a touch driver on the
// session's virtual clock. The game manager is forgotten before the session goes, and the
// directory last.
class TestGame {
  public:
    explicit TestGame(const GameSetup& setup, const std::string& prefix = "klondike-game")
        : dir_(prefix) {
        restart(setup);
    }
    ~TestGame() {
        GameManager::resetForTests();
        touches_.reset();
        session_.reset();
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // A new run on the same store directory: a fresh manager and session, made as above.
    void restart(const GameSetup& setup) {
        GameManager::resetForTests();
        touches_.reset();
        session_.reset();
        engine::HostSetup host;
        host.assetRoot = setup.assetRoot;
        host.storeDir = dir_.str();
        host.platform = setup.platform;
        host.language = setup.language;
        host.seed = setup.seed;
        host.viewName = setup.viewName;
        if (setup.design) {
            host.frameSize = engine::Size(setup.design->width * kTestContentScale,
                                          setup.design->height * kTestContentScale);
        } else if (setup.frame) {
            host.frameSize = *setup.frame;
        }
        session_ = std::make_unique<engine::HostSession>(std::move(host));
        touches_ = std::make_unique<engine::TouchDriver>(*session_);
        engine::Store& store = context().store();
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
            engine::View& view = *context().view();
            view.setDesignResolutionSize(setup.design->width, setup.design->height,
                                         engine::View::Policy::ShowAll);
            view.setContentScaleFactor(kTestContentScale);
        }
    }

    engine::HostSession& session() const { return *session_; }
    engine::Context& context() const { return session_->context(); }
    // Touches and frames on the session's virtual clock.
    engine::TouchDriver& touches() const { return *touches_; }
    const std::filesystem::path& storeDir() const { return dir_.path(); }

  private:
    TempDir dir_;
    std::unique_ptr<engine::HostSession> session_;
    std::unique_ptr<engine::TouchDriver> touches_;
};

}  // namespace klondike::testing
