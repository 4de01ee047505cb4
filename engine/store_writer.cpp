/*
 * Replaces whole files on a background thread, so that callers need not wait for the disk. write()
 * puts a job in waiting_ and the file name in order_; run() takes the names in turn, writeFile()
 * does the disk work and note() records the result for takeErrors() and unwrittenFiles(). One
 * mutex guards all of this state, and the thread lets go of it during the disk work. wait() and
 * waitAll() sleep on done_ until the files they ask about are neither queued nor being written.
 */
#include "engine/store_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace engine {

namespace {

// Writes all of text to fd, syncs and closes it.
bool writeAndSync(int fd, const std::string& text) {
    // write may take part of the text, so the loop goes on from the bytes already done.
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Synced before the caller renames it; otherwise a crash could leave the final name on a file
    // whose data never reached the disk.
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// Makes a finished rename durable; a failure here leaves the new file in place.
void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Replaces file by text through a synced temporary file; the reason of a failure, or "". A
// missing directory is made when makeDir says so.
std::string replaceFile(const std::string& dir, const std::string& file, const std::string& text,
                        bool makeDir) {
    // A failure here is not reported separately: the open below then fails and supplies the
    // reason.
    if (makeDir) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
    }
    // Lies beside the target, since rename replaces a file in one step only within one file
    // system.
    const std::string temp = StoreWriter::temporaryPath(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || !writeAndSync(fd, text) || std::rename(temp.c_str(), file.c_str()) != 0) {
        // Saved first, as unlink may change errno.
        const int saved = errno;
        ::unlink(temp.c_str());
        return "cannot write " + file + ": " + std::strerror(saved);
    }
    syncDirectory(dir);
    return "";
}

// The process id in name when name is one of temporaryPath's for a file called fileName; 0
// otherwise.
pid_t temporaryOwner(const std::string& name, const std::string& fileName) {
    const std::string prefix = fileName + ".";
    const std::string suffix = ".tmp";
    // For settings.txt, "settings.txt.4711.tmp" passes and gives 4711. "settings.txt.tmp" has 16
    // characters, not more than 13 + 4, so no digits can lie between and the result is 0.
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    long long id = 0;
    const auto read = std::from_chars(first, last, id);
    // Exactly what std::to_string writes for a process id: digits without a sign or leading zero.
    if (read.ec != std::errc() || read.ptr != last || *first < '1' || *first > '9' ||
        id > INT_MAX) {
        return 0;
    }
    return static_cast<pid_t>(id);
}

bool processLives(pid_t id) {
    // Signal 0 delivers nothing and just tests for the process; EPERM means it exists but belongs
    // to another user.
    return ::kill(id, 0) == 0 || errno == EPERM;
}

}  // namespace

std::string StoreWriter::temporaryPath(const std::string& file) {
    return file + "." + std::to_string(::getpid()) + ".tmp";
}

void StoreWriter::removeStaleTemporaries(const std::string& file) {
    const std::filesystem::path path(file);
    const std::string fileName = path.filename().string();
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    const pid_t self = ::getpid();
    const std::lock_guard lock(mutex_);  // no write of file starts or ends meanwhile
    const bool ownInUse = busyWith(file);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const pid_t owner = temporaryOwner(entry.path().filename().string(), fileName);
        std::error_code ignored;
        // is_regular_file follows links, so links need their own test.
        if (owner == 0 || !entry.is_regular_file(ignored) || entry.is_symlink(ignored)) {
            continue;
        }
        // A file with this process's own id is left from an earlier process that had the same id,
        // unless a write of ours is using it now.
        if (owner == self ? !ownInUse : !processLives(owner)) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

StoreWriter& StoreWriter::shared() {
    // Never destroyed: a store may still flush from a static destructor. Waiting writes are
    // finished when the process exits normally.
    static StoreWriter* const writer = [] {
        auto* created = new StoreWriter();
        std::atexit([] { shared().waitAll(); });
        return created;
    }();
    return *writer;
}

uint64_t StoreWriter::write(const void* owner, const std::string& dir, const std::string& file,
                            std::string text) {
    std::unique_lock lock(mutex_);
    const uint64_t number = ++written_;
    if (atOnce_) {
        note(owner, number, file, writeFile(lock, dir, file, text, false));
        return number;
    }
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
    // A second write to a file still waiting replaces the job and adds no second name to order_.
    // If writes 5 and 6 come before the thread gets there, just the text of 6 reaches the disk.
    const bool queued =
        waiting_.insert_or_assign(file, Job{owner, dir, std::move(text), number}).second;
    if (queued) {
        order_.push_back(file);
    }
    wake_.notify_one();
    return number;
}

void StoreWriter::setWritesAtOnce(bool atOnce) {
    const std::lock_guard lock(mutex_);
    atOnce_ = atOnce;
}

void StoreWriter::wait(const std::string& file) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return !busyWith(file); });
}

void StoreWriter::waitAll() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return waiting_.empty() && writing_.empty(); });
}

std::vector<std::string> StoreWriter::takeErrors(const void* owner, uint64_t before) {
    const std::lock_guard lock(mutex_);
    const auto found = errors_.find(owner);
    if (found == errors_.end()) {
        return {};
    }
    std::vector<std::string> lines;
    std::vector<Failure>& failures = found->second;
    std::erase_if(failures, [&](Failure& failure) {
        if (failure.number >= before) {
            return false;
        }
        lines.push_back(std::move(failure.line));
        return true;
    });
    // Owners without failures keep no entry.
    if (failures.empty()) {
        errors_.erase(found);
    }
    return lines;
}

std::vector<std::string> StoreWriter::unwrittenFiles() {
    const std::lock_guard lock(mutex_);
    return {unwritten_.begin(), unwritten_.end()};
}

void StoreWriter::holdDirectory(const std::string& dir, const std::string& lockFile,
                                uint64_t device, uint64_t inode) {
    const std::lock_guard lock(mutex_);
    // writeFile looks the directory up by this exact string, so write() must be given the same
    // spelling.
    held_[dir] = Held{lockFile, device, inode, false};
}

void StoreWriter::releaseDirectory(const std::string& dir) {
    const std::lock_guard lock(mutex_);
    held_.erase(dir);
}

StoreWriter::Outcome StoreWriter::writeFile(std::unique_lock<std::mutex>& lock,
                                            const std::string& dir, const std::string& file,
                                            const std::string& text, bool unlock) {
    const auto found = held_.find(dir);
    // Copied, because held_ may change while the mutex is released.
    const std::optional<Held> held =
        found == held_.end() ? std::nullopt : std::optional<Held>(found->second);
    if (unlock) {
        lock.unlock();
    }
    bool there = true;
    if (held) {
        struct stat now {};
        // Device and inode are compared too: a folder removed and made again at the same path has
        // a different lock file.
        there = ::stat(held->lockFile.c_str(), &now) == 0 &&
                static_cast<uint64_t>(now.st_dev) == held->device &&
                static_cast<uint64_t>(now.st_ino) == held->inode;
    }
    std::string error = there ? replaceFile(dir, file, text, !held) : std::string();
    if (unlock) {
        lock.lock();
    }
    if (there) {
        return {!error.empty(), std::move(error)};
    }
    // Looked up afresh, since the directory may have been released meanwhile. A failure with an
    // empty text still marks the file as unwritten in note() but adds no further line.
    const auto still = held_.find(dir);
    if (still == held_.end() || still->second.reported) {
        return {true, ""};
    }
    still->second.reported = true;
    return {true, "cannot write " + file + ": the folder " + dir +
                      " that this game holds was removed while it ran; nothing more is written "
                      "there"};
}

void StoreWriter::note(const void* owner, uint64_t number, const std::string& file,
                       Outcome outcome) {
    if (!outcome.failed) {
        unwritten_.erase(file);
        return;
    }
    unwritten_.insert(file);
    if (!outcome.error.empty()) {
        errors_[owner].push_back(Failure{number, std::move(outcome.error)});
    }
}

// The caller must hold mutex_.
bool StoreWriter::busyWith(const std::string& file) const {
    return writing_ == file || waiting_.count(file) != 0;
}

void StoreWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !order_.empty(); });
        const std::string file = order_.front();
        order_.pop_front();
        const auto found = waiting_.find(file);
        const Job job = std::move(found->second);
        // Removed before the disk work, so a write arriving meanwhile queues the file again
        // instead of changing this job. writing_ is set under the same lock, so wait() sees no
        // gap.
        waiting_.erase(found);
        writing_ = file;
        note(job.owner, job.number, file, writeFile(lock, job.dir, file, job.text, true));
        // Cleared after note(), so whoever wakes from wait() finds the failure already recorded.
        writing_.clear();
        done_.notify_all();
    }
}

}  // namespace engine
