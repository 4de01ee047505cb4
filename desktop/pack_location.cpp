/*
 * Finds the asset pack from where the program itself lies. The path from programFile gives the
 * folder that packCandidates joins to each place, and firstPackFolder takes the first result that
 * is a folder, without looking inside; isAssetPack is the stricter test. File system errors count
 * as "not there".
 */
#include "desktop/pack_location.h"

#include <system_error>

#include "game/startup/game_app.h"

namespace klondike::desktop {

std::optional<std::filesystem::path> programFile(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.is_absolute()) {
        return self;
    }
    // A bare name came from a PATH search; absolute() would wrongly join it to the current
    // directory.
    if (argv0 == nullptr || std::string_view(argv0).find('/') == std::string_view::npos) {
        return std::nullopt;
    }
    auto absolute = std::filesystem::absolute(argv0, error);
    if (error) {
        return std::nullopt;
    }
    return absolute;
}

std::vector<std::filesystem::path> packCandidates(const std::filesystem::path& program,
                                                  const PackPlaces& places) {
    const auto folder = program.parent_path();
    std::vector<std::filesystem::path> candidates;
    for (const auto& place : {places.installed, places.built}) {
        if (!place.empty()) {
            // Normalising is textual and touches no disk: /opt/bin with ../pack becomes /opt/pack.
            candidates.push_back((folder / place).lexically_normal());
        }
    }
    return candidates;
}

bool isAssetPack(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / GameApp::kSpriteSheet, error);
}

std::optional<std::filesystem::path> firstPackFolder(
    const std::vector<std::filesystem::path>& candidates) {
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace klondike::desktop
