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

namespace klondike::testing {

using Strings = std::vector<std::string>;
// Store contents as the store prints them: key -> "12", "true", ...
using Entries = std::map<std::string, std::string>;

// Every case runs on a fresh engine context whose settings store lives in a fresh temporary
// directory, with a fresh game manager.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "klondike-app-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        startContext(engine::Platform::Android);
    }

    void TearDown() override {
        GameManager::resetForTests();
        context_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // A new run on the same store directory: fresh context, store and manager.
    void startContext(engine::Platform platform) {
        GameManager::resetForTests();
        context_.reset();
        engine::Context::Config config;
        config.storeDir = dir_;
        config.platform = platform;
        context_ = std::make_unique<engine::Context>(config);
    }

    GameManager& manager() { return *GameManager::getInstance(); }
    engine::Store& store() { return context_->store(); }
    engine::RecordingAudio& audio() {
        return dynamic_cast<engine::RecordingAudio&>(context_->audio());
    }
    Strings takeHostCalls() { return context_->hostCalls().take(); }
    Strings takeLog() { return context_->log().take(); }

    // What the current store holds.
    Entries entries() {
        auto list = store().entries();
        return Entries(list.begin(), list.end());
    }
    // What a second store on the same directory reads from disk: only flushed values.
    Entries persisted() const {
        engine::Store reread(dir_);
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

    std::string dir_;
    std::unique_ptr<engine::Context> context_;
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
