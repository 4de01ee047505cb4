#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Log;

// Key-value settings store: integers and booleans by key, kept in one text file
// ("settings.txt") in a directory the host chooses.
//
// File format (UTF-8 text, one record per line):
//   klondike-settings 1          header with the format version
//   i <key> <decimal integer>    an integer
//   b <key> true|false           a boolean
//   end <number of records>      end marker; a file without it is truncated
// Keys are percent-escaped: '%', '=', bytes up to ' ' (space, tab, newline...) and bytes from
// 0x7f up are written as %XX, so any key survives a round trip without breaking the line format.
//
// The file is read on first use. A missing file gives all defaults, and so does one that is not a
// regular file (a pipe, a directory), which is logged and not opened. A damaged file keeps every
// record line that reads and skips the others: each skipped line, and each fault of the frame
// (header, end marker, a record count that does not match, a last line without its line end, lines
// after the end marker), is logged with its line number; the original file is then renamed to
// "settings.txt.corrupt" for inspection and the records kept are written back at once. A line
// ending in CR LF (an editor's) reads like one ending in LF. A value is any int, negative ones
// included: the store keeps what it is given, and the game's counters count on from it. An empty
// directory name makes a store that lives in memory only (nothing is read or written). The first
// read also removes the temporary files that ended processes left beside the file (see
// StoreWriter::removeStaleTemporaries).
//
// A flush takes a snapshot of the values and hands it to the StoreWriter, whose thread replaces
// the file atomically; reading a store waits for the writes to its file that are still going on.
class Store {
  public:
    // dir: the directory of the file; log: where the corrupt-file and write-failure lines go
    // (null: engine::log).
    explicit Store(std::string dir, Log* log = nullptr);
    // Waits for this file's writes.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A read with the default to return when the key is absent. A boolean read of an integer
    // gives value != 0; an integer read of a boolean gives 0 or 1.
    int getInteger(const std::string& key, int defaultValue);
    bool getBool(const std::string& key, bool defaultValue);

    // A write replaces the value (and its type) in memory; flush() puts it on disk.
    void setInteger(const std::string& key, int value);
    void setBool(const std::string& key, bool value);

    // Hands every entry over to be written to a temporary file, synced and renamed over the store
    // file (creating the directory if needed), and returns without waiting for the disk. False
    // when an earlier write of this store has failed since the last check (each failure is
    // logged once); the outcome of the write just handed over shows at a later flush or at
    // finishWrites. A failed write leaves the old file intact.
    bool flush();

    // Waits until every flush so far is on disk. False when any of them failed (logged).
    // A host calls it before the process may end: on quitting and on going to the background.
    bool finishWrites();

    // All keys in key order with their values as text: "12", "-3", "true", "false".
    std::vector<std::pair<std::string, std::string>> entries();

    // The full path of the store file ("" for a memory-only store).
    std::string path() const;

    // The file name inside the directory, and the suffix given to a file that cannot be read.
    static constexpr const char* kFileName = "settings.txt";
    static constexpr const char* kCorruptSuffix = ".corrupt";

  private:
    struct Value {
        bool isBool = false;
        int number = 0;
    };

    std::string text() const;
    // Logs the failures of this store's writes numbered below before; true when there were none.
    bool reportWriteErrors(uint64_t before = UINT64_MAX);
    void ensureLoaded();
    void load();
    // Reads text into values_: the problems found, one "line N: reason" each.
    std::vector<std::string> parse(const std::string& text);
    void report(const std::string& line);
    void keepAside(size_t problems);

    std::string dir_;
    Log* log_;
    bool loaded_ = false;
    std::map<std::string, Value> values_;
};

}  // namespace engine
