#pragma once

#include <map>
#include <string>

namespace klondike::web {

// Keeps the settings store's folder (in the page's memory file system) in the page's
// localStorage: one entry per file, "klondike/" + the file name, written whole. The store itself
// reads and writes the files with its usual rules, so a file it cannot read is kept aside as
// "settings.txt.corrupt" here too, and that name becomes an entry of its own.
class StoreMirror {
  public:
    explicit StoreMirror(std::string dir);

    // Writes the folder's files from the entries (before the store first reads).
    void restore();
    // Writes the entries of files that changed since the last save or restore, and removes the
    // entries of files that went. An entry that localStorage refuses (its quota is full) is tried
    // again on a back-off that doubles from kFirstRetry up to kLongestRetry seconds, with one
    // console line when the refusals begin and one when a write gets through again.
    void save();

    static constexpr double kFirstRetry = 1.0;
    static constexpr double kLongestRetry = 64.0;

    // The prefix of the entries' keys.
    static constexpr const char* kPrefix = "klondike/";

  private:
    std::string dir_;
    std::map<std::string, std::string> known_;  // by file name: the text last mirrored
    struct Refused {
        double retryAt = 0;  // page seconds
        double wait = kFirstRetry;
    };
    std::map<std::string, Refused> refused_;  // by file name
};

}  // namespace klondike::web
