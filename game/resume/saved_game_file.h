#pragma once

#include <optional>
#include <string>

#include "game/resume/saved_game.h"

namespace klondike {

// The file that keeps the game in progress between runs, "game.txt" beside the settings store
// (the settings store's own file is never touched). Writes go to the store's writer thread,
// which replaces the file atomically (temporary file, sync, rename), so a frame never waits for
// the disk and a process killed at any moment leaves the previous text or the new one.
class SavedGameFile {
  public:
    static constexpr const char* kFileName = "game.txt";
    // The suffix of a file set aside because it could not be carried on.
    static constexpr const char* kSetAsideSuffix = ".corrupt";

    // dir: the store's directory; "" keeps nothing.
    explicit SavedGameFile(std::string dir);
    ~SavedGameFile();
    SavedGameFile(const SavedGameFile&) = delete;
    SavedGameFile& operator=(const SavedGameFile&) = delete;

    // The game kept in the file, when there is one that can be carried on. No file, or an ended
    // game, gives nothing. Temporary files that ended processes left beside it are removed. A file
    // that is unreadable, larger than any saved game, truncated, of another format version or
    // inconsistent is renamed with kSetAsideSuffix, with one log line naming the reason. Something
    // that is not a regular file (a pipe, a device, a folder) is neither read nor moved: one log
    // line, and no game is kept in its place for the rest of the run.
    std::optional<SavedGame> load();
    // Hands the game over to be written, without waiting for the disk.
    void save(const SavedGame& game);
    // Records that no game is in progress (the last one ended).
    void saveOver();
    // Waits until every text handed over is on disk (before the process may end); write
    // failures are logged.
    void finishWrites();

    // The file's full path ("" when nothing is kept).
    const std::string& path() const { return path_; }

  private:
    void hand(std::string text);
    void reportWriteErrors();
    void setAside(const std::string& reason);

    std::string dir_;
    std::string path_;
    // False once the file's place holds something that is not a regular file: nothing is written.
    bool keeps_ = true;
};

}  // namespace klondike
