#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace klondike::desktop {

// Where the stand-in asset pack lies when --assets names none. The places are relative to the
// program's own file, so that an installed game and a build tree both run wherever they were
// put: the installed pack under the data directory, then the build tree's pack.
struct PackPlaces {
    std::string installed;  // from the program's folder, e.g. "../share/klondike/pack"
    std::string built;      // from the program's folder in a build tree, e.g. "../pack"
};

// The running program's file: /proc/self/exe when it can be read, else argv0 made absolute
// when it names a path (an argv0 without a slash gives nothing).
std::optional<std::filesystem::path> programFile(const char* argv0);

// The folders to try for a program at program, in order.
std::vector<std::filesystem::path> packCandidates(const std::filesystem::path& program,
                                                  const PackPlaces& places);

// Whether dir holds an asset pack: a folder with the game's card sheet in it.
bool isAssetPack(const std::filesystem::path& dir);

// The first of candidates that is a folder, or nothing.
std::optional<std::filesystem::path> firstPackFolder(
    const std::vector<std::filesystem::path>& candidates);

}  // namespace klondike::desktop
