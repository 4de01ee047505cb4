#pragma once

#include <string>

namespace engine {

// One process at a time per directory: an advisory lock (flock) on a lock file inside it, held
// for the life of the object and given up by the system when the process ends, however it ends.
// A host takes it on the store directory before the game starts, so that two games never write
// the same files. While it is held the store's writer writes into the directory only as long as
// the locked file is still there (see StoreWriter::holdDirectory).
class DirectoryLock {
  public:
    // Takes the lock on dir without waiting, creating dir and the lock file if needed; see
    // held() and error().
    explicit DirectoryLock(const std::string& dir);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Whether this object holds the lock.
    bool held() const { return fd_ >= 0; }
    // Whether another holder (another process, or another object of this one) has it.
    bool heldElsewhere() const { return heldElsewhere_; }
    // Why the lock is not held: "" when it is.
    const std::string& error() const { return error_; }

    // The lock file's name inside the directory.
    static constexpr const char* kFileName = "lock";

  private:
    std::string dir_;
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string error_;
};

}  // namespace engine
