// The file of the game in progress: written through the store's writer, read back, an ended game
// and a missing file giving nothing, and every file that cannot be carried on set aside with one
// log line naming its reason, the settings store's file left alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

#include "engine/context.h"
#include "engine/store.h"
#include "game/resume/saved_game_file.h"
#include "game/resume/saved_game_text.h"
#include "tests/game/resume/resume_fixture.h"
#include "tests/support/temp_dir.h"

namespace klondike::testing {
namespace {

namespace fs = std::filesystem;

class SavedGameFileTest : public ::testing::Test {
  public:
    void SetUp() override {
        engine::Context::Config config;
        config.storeDir = dir_.string();
        context_ = std::make_unique<engine::Context>(config);
    }
    void TearDown() override { context_.reset(); }
    fs::path file() const { return dir_ / SavedGameFile::kFileName; }
    fs::path setAside() const {
        return dir_ / (std::string(SavedGameFile::kFileName) + SavedGameFile::kSetAsideSuffix);
    }
    void put(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::vector<std::string> log() { return context_->log().take(); }

    const TempDir temp_{"klondike-resume"};
    const fs::path dir_ = temp_.path();
    std::unique_ptr<engine::Context> context_;
};

TEST_F(SavedGameFileTest, AGameWrittenIsReadBackAndAnEndedOneIsNone) {
    SavedGameFile saved(dir_.string());
    EXPECT_EQ(saved.load(), std::nullopt) << "no file yet";
    saved.save(smallGame());
    saved.finishWrites();
    EXPECT_EQ(contents(file()), saved_game_text::write(smallGame()));
    const std::optional<SavedGame> read = saved.load();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == smallGame());

    saved.saveOver();
    EXPECT_EQ(saved.load(), std::nullopt) << "the load waits for the write before it";
    EXPECT_EQ(contents(file()), saved_game_text::writeOver());
    EXPECT_EQ(log(), std::vector<std::string>{});
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename(), SavedGameFile::kFileName) << "nothing else is left";
    }
}

TEST_F(SavedGameFileTest, AFileThatCannotBeCarriedOnIsSetAsideWithOneLine) {
    SavedGame inconsistent = smallGame();
    inconsistent.table.waste.push_back(inconsistent.table.stock.back());
    SavedGame wrongHistory = smallGame();
    wrongHistory.history.pop_back();
    const std::string good = saved_game_text::write(smallGame());
    struct Case {
        const char* name;
        std::function<void(SavedGameFileTest&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"larger than any saved game",
         [](SavedGameFileTest& t) {
             t.put("klondike-game 1\n");
             fs::resize_file(t.file(), saved_game_text::kMaxTextSize + 1);
         },
         "larger than a saved game can be"},
        {"empty", [](SavedGameFileTest& t) { t.put(""); }, "empty"},
        {"truncated", [&good](SavedGameFileTest& t) { t.put(good.substr(0, good.size() / 3)); },
         "truncated"},
        {"of another format version",
         [&good](SavedGameFileTest& t) { t.put("klondike-game 9" + good.substr(15)); },
         "format version 9"},
        {"a card twice",
         [&inconsistent](SavedGameFileTest& t) { t.put(saved_game_text::write(inconsistent)); },
         "card Td twice"},
        {"a history that does not replay",
         [&wrongHistory](SavedGameFileTest& t) { t.put(saved_game_text::write(wrongHistory)); },
         "the history does not replay to the table (its end is not the saved table)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file());
        fs::remove_all(setAside());
        context_->store().setInteger("GameCount", 7);
        context_->store().flush();
        context_->store().finishWrites();
        const std::string settings = contents(dir_ / engine::Store::kFileName);
        log();
        c.make(*this);

        SavedGameFile saved(dir_.string());
        EXPECT_EQ(saved.load(), std::nullopt);
        const std::vector<std::string> lines = log();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("(") + c.reason + ")"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(file().string()), std::string::npos) << lines[0];
        EXPECT_FALSE(fs::exists(file())) << "moved aside";
        EXPECT_TRUE(fs::exists(setAside()));
        EXPECT_EQ(contents(dir_ / engine::Store::kFileName), settings);
        EXPECT_EQ(context_->store().getInteger("GameCount", 0), 7);

        // A game written after it replaces nothing but the kept game's file.
        saved.save(smallGame());
        saved.finishWrites();
        EXPECT_TRUE(saved.load().has_value());
    }
}

// A pipe, a device or a folder in the file's place is neither read (a pipe would hold up the
// start for good, a device never end) nor moved: one log line, and nothing is written there for
// the rest of the run, so that no save fails on it. Each load is bounded: one that blocks fails.
TEST_F(SavedGameFileTest, WhatIsNotARegularFileIsLeftAloneAndNotWrittenOver) {
    struct Case {
        const char* name;
        std::function<void(SavedGameFileTest&)> make;
    };
    const Case cases[] = {
        {"a pipe", [](SavedGameFileTest& t) { ASSERT_EQ(mkfifo(t.file().c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](SavedGameFileTest& t) { fs::create_symlink("/dev/zero", t.file()); }},
        {"a folder with a file set aside beside it",
         [](SavedGameFileTest& t) {
             fs::create_directory(t.file());
             std::ofstream(t.setAside()) << "an older damaged file";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file());
        fs::remove_all(setAside());
        c.make(*this);
        const fs::file_type kind = fs::symlink_status(file()).type();
        log();

        SavedGameFile saved(dir_.string());
        auto loading = std::async(std::launch::async, [&saved] { return saved.load(); });
        if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Lets a read that waits for a writer go on, so that the case can end.
            const int writer = ::open(file().c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
            ADD_FAILURE() << "the load waits on the file";
        }
        EXPECT_EQ(loading.get(), std::nullopt);
        const std::vector<std::string> lines = log();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file().string() + " is not a regular file"), std::string::npos)
            << lines[0];
        EXPECT_EQ(fs::symlink_status(file()).type(), kind) << "left where it was";

        saved.save(smallGame());
        saved.saveOver();
        saved.finishWrites();
        EXPECT_EQ(log(), std::vector<std::string>{}) << "no write is tried there";
        EXPECT_EQ(fs::symlink_status(file()).type(), kind);
    }
}

// The same rule as the settings store's (its tests hold the cases): an ended process's temporary
// file of the game is removed at load, a live one's and the settings store's are not.
TEST_F(SavedGameFileTest, TheTemporaryFilesOfEndedProcessesAreRemovedAtLoad) {
    const std::string ended = "." + std::to_string(INT_MAX) + ".tmp";
    const std::string live = "." + std::to_string(getppid()) + ".tmp";
    const fs::path leftovers[] = {file().string() + ended, file().string() + live,
                                  (dir_ / engine::Store::kFileName).string() + ended};
    for (const fs::path& leftover : leftovers) {
        std::ofstream(leftover) << "half";
    }
    SavedGameFile saved(dir_.string());
    EXPECT_EQ(saved.load(), std::nullopt);
    EXPECT_FALSE(fs::exists(leftovers[0]));
    EXPECT_TRUE(fs::exists(leftovers[1]));
    EXPECT_TRUE(fs::exists(leftovers[2]));
}

TEST_F(SavedGameFileTest, WithoutADirectoryNothingIsKept) {
    SavedGameFile saved("");
    saved.save(smallGame());
    saved.finishWrites();
    EXPECT_EQ(saved.load(), std::nullopt);
    EXPECT_EQ(saved.path(), "");
}

}  // namespace
}  // namespace klondike::testing
