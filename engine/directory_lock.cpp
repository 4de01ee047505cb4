/*
 * Takes an exclusive flock on a file inside the directory and then names that file to the shared
 * StoreWriter by device and inode. A failure on the way leaves fd_ at -1 with error_ set, so the
 * destructor undoes only a lock that was really taken.
 */
#include "engine/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/store_writer.h"

namespace engine {

DirectoryLock::DirectoryLock(const std::string& dir) : dir_(dir) {
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) {
        error_ = "cannot create " + dir + ": " + made.message();
        return;
    }
    const std::string file = (std::filesystem::path(dir) / kFileName).string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open " + file + ": " + std::strerror(errno);
        return;
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // close may overwrite errno, so the reason is copied before the descriptor goes.
        const int saved = errno;
        ::close(fd);
        heldElsewhere_ = saved == EWOULDBLOCK;
        error_ = heldElsewhere_ ? dir + " is in use by another process"
                                : "cannot lock " + file + ": " + std::strerror(saved);
        return;
    }
    fd_ = fd;
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        StoreWriter::shared().holdDirectory(dir, file, static_cast<uint64_t>(status.st_dev),
                                            static_cast<uint64_t>(status.st_ino));
    }
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) {
        // The writer lets go first, while the lock still keeps other holders out; after close
        // another process can take the directory at once.
        StoreWriter::shared().releaseDirectory(dir_);
        ::close(fd_);  // gives the lock up
    }
}

}  // namespace engine
