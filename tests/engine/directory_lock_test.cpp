#include "engine/directory_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/store_writer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using engine::DirectoryLock;

class DirectoryLockTest : public ::testing::Test {
  protected:
    // Whether a child process can take the lock on dir: its exit code is 0 when it could, 1
    // when another holder has it, 2 on any other error.
    static int childTakes(const std::string& dir) {
        const pid_t pid = fork();
        if (pid == 0) {
            const DirectoryLock lock(dir);
            _exit(lock.held() ? 0 : lock.heldElsewhere() ? 1 : 2);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const klondike::testing::TempDir temp_{"lock-test"};
    const std::string dir_ = temp_.str();
};

TEST_F(DirectoryLockTest, OneHolderAtATimeUntilItLetsGo) {
    const std::string store = dir_ + "/store/nested";  // created by the lock
    {
        const DirectoryLock first(store);
        ASSERT_TRUE(first.held()) << first.error();
        EXPECT_TRUE(first.error().empty());
        EXPECT_TRUE(fs::exists(fs::path(store) / DirectoryLock::kFileName));

        const DirectoryLock second(store);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_NE(second.error().find(store), std::string::npos) << second.error();
        EXPECT_EQ(childTakes(store), 1) << "another process is refused too";

        EXPECT_EQ(childTakes(dir_), 0) << "another directory is free";
    }
    EXPECT_EQ(childTakes(store), 0) << "free once the holder is gone";
    const DirectoryLock again(store);
    EXPECT_TRUE(again.held());
}

TEST_F(DirectoryLockTest, AProcessThatEndsGivesItsLockUp) {
    const pid_t pid = fork();
    if (pid == 0) {
        new DirectoryLock(dir_);  // never released by the program
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const DirectoryLock lock(dir_);
    EXPECT_TRUE(lock.held()) << lock.error();
}

TEST_F(DirectoryLockTest, ADirectoryThatCannotBeMadeIsAnErrorNotABusyStore) {
    std::ofstream(dir_ + "/file") << "x";
    const DirectoryLock lock(dir_ + "/file/store");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_NE(lock.error().find(dir_ + "/file/store"), std::string::npos) << lock.error();
}

// The folder a game holds removed while it runs: a later write does not make it again (another
// game could then start there unrefused), one line says why, and a folder made anew in its place
// (a second game's) is never written over.
TEST_F(DirectoryLockTest, AHeldFolderRemovedWhileTheGameRunsIsNotWrittenAgain) {
    const std::string dir = dir_ + "/store";
    engine::Log log;
    const DirectoryLock lock(dir);
    ASSERT_TRUE(lock.held()) << lock.error();
    engine::Store store(dir, &log);
    store.setInteger("GameCount", 1);
    ASSERT_TRUE(store.flush() && store.finishWrites());
    ASSERT_TRUE(fs::exists(dir + "/settings.txt"));
    log.take();

    fs::remove_all(dir);
    store.setInteger("GameCount", 2);
    store.flush();
    EXPECT_FALSE(store.finishWrites());
    EXPECT_FALSE(fs::exists(dir)) << "not made again";
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the folder " + dir + " that this game holds was removed"),
              std::string::npos)
        << lines[0];
    const std::vector<std::string> unwritten = engine::StoreWriter::shared().unwrittenFiles();
    EXPECT_NE(std::find(unwritten.begin(), unwritten.end(), dir + "/settings.txt"),
              unwritten.end());

    // A second game makes the folder again and keeps its own records there.
    EXPECT_EQ(childTakes(dir), 0) << "the second game may start";
    fs::create_directories(dir);
    std::ofstream(dir + "/settings.txt") << "the second game's records\n";
    store.setInteger("GameCount", 3);
    store.flush();
    store.finishWrites();
    EXPECT_EQ(log.take(), std::vector<std::string>{}) << "said once";
    const std::vector<std::string> still = engine::StoreWriter::shared().unwrittenFiles();
    EXPECT_NE(std::find(still.begin(), still.end(), dir + "/settings.txt"), still.end());
    std::ifstream in(dir + "/settings.txt");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the second game's records");
}

}  // namespace
