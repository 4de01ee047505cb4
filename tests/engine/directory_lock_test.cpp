#include "engine/directory_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace
