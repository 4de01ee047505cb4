#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/recording_audio.h"
#include "engine/store.h"
#include "game/app/game_manager.h"
#include "tests/support/test_game.h"

namespace klondike::testing {

using Strings = std::vector<std::string>;
// Store contents as the store prints them: key -> "12", "true", ...
using Entries = std::map<std::string, std::string>;

// Every case runs on a fresh engine context whose settings store lives in a fresh temporary
// directory, with a fresh game manager.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override { world_ = std::make_unique<TestGame>(GameSetup{}, "klondike-app"); }

    void TearDown() override { world_.reset(); }

    // A new run on the same store directory: fresh context, store and manager.
    void startContext(engine::Platform platform) {
        GameSetup setup;
        setup.platform = platform;
        world_->restart(setup);
    }

    engine::Context& context() { return world_->context(); }
    std::string storeDir() const { return world_->storeDir().string(); }

    GameManager& manager() { return *GameManager::getInstance(); }
    engine::Store& store() { return context().store(); }
    engine::RecordingAudio& audio() {
        return dynamic_cast<engine::RecordingAudio&>(context().audio());
    }
    Strings takeHostCalls() { return context().hostCalls().take(); }
    Strings takeLog() { return context().log().take(); }

    // What the current store holds.
    Entries entries() {
        auto list = store().entries();
        return Entries(list.begin(), list.end());
    }
    // What a second store on the same directory reads from disk: only flushed values.
    Entries persisted() const {
        engine::Store reread(storeDir());
        auto list = reread.entries();
        return Entries(list.begin(), list.end());
    }

    // Writes integer values and flushes them.
    void storeIntegers(const std::map<std::string, int>& values) {
        for (const auto& [key, value] : values) {
            store().setInteger(key, value);
        }
        store().flush();
    }

    std::unique_ptr<TestGame> world_;
};

// "a b c" for failure messages.
inline std::string joined(const Strings& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += (out.empty() ? "" : " | ") + line;
    }
    return out;
}

}  // namespace klondike::testing
