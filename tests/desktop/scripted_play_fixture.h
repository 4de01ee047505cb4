#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/scripted_session.h"
#include "tests/support/temp_dir.h"

namespace klondike::desktop::scripted {

// What the auto-place button led to: the dump that first showed the win, and the sound effects
// and log lines of every dump from the press to then.
struct AutoPlaceRun {
    Json won;
    std::vector<std::string> effects;
    std::vector<std::string> log;
};

// Runs of the built program on a fresh settings store in a scratch folder of its own, with the
// English phone profile.
class ScriptedPlayTest : public ::testing::Test {
  protected:
    // The options of a run: the store, the language, the seed, then `settings` as `--set`
    // pairs ("settingFlag=92"). With `laterStart` the store is told that the program has been
    // started three times before, so that the deal starts at once, without a question.
    std::vector<std::string> options(uint64_t seed, const std::vector<std::string>& settings = {},
                                     bool laterStart = true) const;
    std::unique_ptr<ScriptedSession> start(uint64_t seed,
                                           const std::vector<std::string>& settings = {},
                                           bool laterStart = true) const;
    // Removes the settings store, as on a new phone.
    void freshStore() const;

    // Deals seed after seed from 1 on, each on a fresh store, and plays each by touches (the
    // first move of a few kinds undone and made again) until one deal has every column card
    // face up: that session is returned, the auto-place button on screen. Every step is
    // checked; a wrong step fails the test and ends the search. `uses` receives the kinds of
    // touch used in the opened deal, `seed` its seed.
    std::unique_ptr<ScriptedSession> openAWinnableDeal(const std::vector<std::string>& settings,
                                                       std::map<std::string, int>* uses = nullptr,
                                                       uint64_t* seed = nullptr);
    // Presses the auto-place button and waits in steps of 0.25 s until the game is won (or 60 s
    // have passed); with `undoOnce` the undo button is pressed after the first step.
    static AutoPlaceRun finishByAutoPlace(ScriptedSession& session, bool undoOnce = false);

    const klondike::testing::TempDir temp_{"klondike-play"};
    const std::filesystem::path dir_ = temp_.path();
};

// Small readers of a dump.
int stateOf(const Json& dump);
// The store's integer value of a key, `absent` when the store has no such key.
int storeValue(const Json& dump, const std::string& key, int absent = -1);
bool has(const Json& strings, const std::string& text);
// The card IDs of every pile, columns then foundations, waste and stock.
std::vector<std::vector<int>> tableIds(const Json& dump);

}  // namespace klondike::desktop::scripted
