#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes text files (the settings store, the saved game) on a thread of its own, so that a flush
// never waits for the disk inside a frame (a sync costs from a few to a few hundred milliseconds
// on a phone's flash).
//
// Each file is replaced atomically: the text goes to a temporary file of this process (see
// temporaryPath), which is synced and renamed over the file, and then the directory is synced. A
// text handed over while an older one for the same file still waits replaces it: the newer text
// holds every value, so a burst of flushes costs one write. Texts for one file are written in the
// order they were handed over.
class StoreWriter {
  public:
    // The one writer of the process; its thread starts with the first write and runs until the
    // process ends, which finishes every waiting write first.
    static StoreWriter& shared();

    // Queues text for file, creating dir if needed; a failure is kept for owner. Returns the
    // number of this write: numbers grow with every write handed over, whatever the file.
    uint64_t write(const void* owner, const std::string& dir, const std::string& file,
                   std::string text);

    // Writes each text inside write() instead of on the thread, for hosts that have no threads
    // (a browser page without shared memory). Set before the first write.
    void setWritesAtOnce(bool atOnce);

    // Returns once every text handed over for file so far is written (or has failed).
    void wait(const std::string& file);
    // Returns once every text handed over for any file is written.
    void waitAll();

    // The temporary file that a write of file goes through: "<file>.<process id>.tmp", so that
    // two processes writing the same file never rename each other's half-written text into place.
    static std::string temporaryPath(const std::string& file);

    // Removes the temporary files of file (temporaryPath's names, any process id) that no write
    // is using: those of processes that have ended (killed while writing), and this process's own
    // when no write of file is waiting or under way. A live process's is kept, and so is anything
    // that only looks like one (another name, a suffix that is not a process id) or is not a
    // regular file.
    void removeStaleTemporaries(const std::string& file);

    // The failures of owner's writes since the last call, one line each ("cannot write FILE:
    // reason"); forgets them. With before, only those of writes numbered below it: a write still
    // on its way is not counted, so the answer never depends on how far the writer's thread has
    // got.
    std::vector<std::string> takeErrors(const void* owner, uint64_t before = UINT64_MAX);

    // From now on writes into dir are made only while lockFile (inside it) is still the file
    // with this device and inode, the one a DirectoryLock holds: a folder removed while the game
    // runs is not made again (another game could then start there unrefused), and a folder made
    // anew by someone else is not written over. The first write refused so is reported with a
    // line saying why; later ones count as unwritten without another line.
    void holdDirectory(const std::string& dir, const std::string& lockFile, uint64_t device,
                       uint64_t inode);
    // Writes into dir make it again when it is missing, as before holdDirectory.
    void releaseDirectory(const std::string& dir);

    // The files whose latest write failed (a later write that succeeds takes a file off), so that
    // a host can tell at its end whether what it handed over is on disk. Call after wait/waitAll.
    std::vector<std::string> unwrittenFiles();

    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

  private:
    StoreWriter() = default;
    ~StoreWriter() = default;

    struct Job {
        const void* owner;
        std::string dir;
        std::string text;
        uint64_t number;
    };
    struct Failure {
        uint64_t number;  // of the write that failed
        std::string line;
    };
    struct Held {
        std::string lockFile;
        uint64_t device = 0;
        uint64_t inode = 0;
        bool reported = false;  // a write refused for the folder's loss has been reported
    };
    // What a write came to: failed, with the line to report ("" for a failure already reported).
    struct Outcome {
        bool failed = false;
        std::string error;
    };

    bool busyWith(const std::string& file) const;
    // Writes text into file; with the lock held on entry and exit, let go while the disk works
    // when `unlock`.
    Outcome writeFile(std::unique_lock<std::mutex>& lock, const std::string& dir,
                      const std::string& file, const std::string& text, bool unlock);
    // Keeps a write's outcome: its failure for owner, and whether file is left unwritten.
    void note(const void* owner, uint64_t number, const std::string& file, Outcome outcome);
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<std::string, Job> waiting_;  // by file
    std::deque<std::string> order_;       // the waiting files, oldest first
    std::string writing_;                 // the file being written now ("" when idle)
    uint64_t written_ = 0;                // the number of the last write handed over
    std::map<const void*, std::vector<Failure>> errors_;
    std::set<std::string> unwritten_;
    std::map<std::string, Held> held_;  // by directory
    std::thread thread_;
    bool atOnce_ = false;
};

}  // namespace engine
