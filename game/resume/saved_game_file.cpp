#include "game/resume/saved_game_file.h"

#include <fcntl.h>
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

// The whole file; false when it cannot be opened or read (a directory, no permission, an I/O
// error).
bool readWhole(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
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
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) {
        return std::nullopt;
    }
    std::string content;
    if (!readWhole(path_, content)) {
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
    if (path_.empty()) {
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
