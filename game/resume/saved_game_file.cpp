#include "game/resume/saved_game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/store_writer.h"
#include "game/resume/saved_game_check.h"
#include "game/resume/saved_game_text.h"

namespace klondike {

namespace {

// What reading the file came to.
enum class FileRead { Read, Missing, NotRegular, TooLarge, Failed };

// The whole file, when it is a regular one of at most `limit` bytes. It is opened without
// waiting, so that a pipe in its place cannot hold up the start, and its kind and size are read
// from the open file before any byte is.
FileRead readWhole(const std::string& path, size_t limit, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    }
    struct stat status {};
    FileRead result = FileRead::Read;
    if (::fstat(fd, &status) != 0) {
        result = FileRead::Failed;
    } else if (!S_ISREG(status.st_mode)) {
        result = FileRead::NotRegular;
    } else if (static_cast<unsigned long long>(status.st_size) > limit) {
        result = FileRead::TooLarge;
    }
    char buffer[16384];
    while (result == FileRead::Read) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result = FileRead::Failed;
        } else if (n == 0) {
            break;
        } else if (out.size() + static_cast<size_t>(n) > limit) {
            result = FileRead::TooLarge;  // it grew while being read
        } else {
            out.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

SavedGameFile::SavedGameFile(std::string dir) : dir_(std::move(dir)) {
    if (!dir_.empty()) {
        path_ = (std::filesystem::path(dir_) / kFileName).string();
    }
}

SavedGameFile::~SavedGameFile() {
    finishWrites();
}

std::optional<SavedGame> SavedGameFile::load() {
    if (path_.empty()) {
        return std::nullopt;
    }
    engine::StoreWriter::shared().wait(path_);
    engine::StoreWriter::shared().removeStaleTemporaries(path_);
    std::string content;
    switch (readWhole(path_, saved_game_text::kMaxTextSize, content)) {
        case FileRead::Read:
            break;
        case FileRead::Missing:
            return std::nullopt;
        case FileRead::NotRegular:
            // A pipe, a device or a folder is left as it is, like the settings store leaves one;
            // no game is kept in its place for this run, so that no save fails on it.
            engine::log(
                "saved game: %s is not a regular file, dealing a new game; the game in "
                "progress is not kept",
                path_.c_str());
            keeps_ = false;
            return std::nullopt;
        case FileRead::TooLarge:
            setAside("larger than a saved game can be");
            return std::nullopt;
        case FileRead::Failed:
            setAside("cannot read it");
            return std::nullopt;
    }
    saved_game_text::Read read = saved_game_text::read(content);
    switch (read.kind) {
        case saved_game_text::Read::Kind::Over:
            return std::nullopt;
        case saved_game_text::Read::Kind::Bad:
            setAside(read.reason);
            return std::nullopt;
        case saved_game_text::Read::Kind::Game:
            break;
    }
    const std::string unsound = checkSavedGame(read.game);
    if (!unsound.empty()) {
        setAside(unsound);
        return std::nullopt;
    }
    return std::move(read.game);
}

void SavedGameFile::save(const SavedGame& game) {
    hand(saved_game_text::write(game));
}

void SavedGameFile::saveOver() {
    hand(saved_game_text::writeOver());
}

void SavedGameFile::hand(std::string text) {
    if (path_.empty() || !keeps_) {
        return;
    }
    engine::StoreWriter::shared().write(this, dir_, path_, std::move(text));
    reportWriteErrors();
}

void SavedGameFile::finishWrites() {
    if (path_.empty()) {
        return;
    }
    engine::StoreWriter::shared().wait(path_);
    reportWriteErrors();
}

void SavedGameFile::reportWriteErrors() {
    for (const std::string& line : engine::StoreWriter::shared().takeErrors(this)) {
        engine::log("saved game: %s", line.c_str());
    }
}

void SavedGameFile::setAside(const std::string& reason) {
    const std::string aside = path_ + kSetAsideSuffix;
    std::error_code error;
    std::filesystem::rename(path_, aside, error);
    if (error) {
        engine::log(
            "saved game: %s cannot be carried on (%s), dealing a new game; cannot move it "
            "aside: %s",
            path_.c_str(), reason.c_str(), error.message().c_str());
    } else {
        engine::log("saved game: %s cannot be carried on (%s), dealing a new game; kept as %s",
                    path_.c_str(), reason.c_str(), aside.c_str());
    }
}

}  // namespace klondike
