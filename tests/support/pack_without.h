#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace klondike::testing {

// A copy of the asset pack at `pack` in `into`, made of links to its files, without the files
// named in `missing` (paths inside the pack): a pack with pictures lost, as a player's edited copy
// may be. Returns `into`.
inline std::filesystem::path packWithout(const std::filesystem::path& pack,
                                         const std::filesystem::path& into,
                                         const std::vector<std::string>& missing) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        const fs::path relative = fs::relative(entry.path(), pack);
        if (entry.is_directory()) {
            fs::create_directories(into / relative);
        } else if (std::find(missing.begin(), missing.end(), relative.generic_string()) ==
                   missing.end()) {
            fs::create_directories((into / relative).parent_path());
            fs::create_symlink(fs::absolute(entry.path()), into / relative);
        }
    }
    return into;
}

}  // namespace klondike::testing
