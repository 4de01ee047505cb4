#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace klondike::testing {

// A new, empty directory under the system's temporary folder, "<prefix>-XXXXXX" with a unique
// ending: tests run side by side (ctest runs each case in a process of its own, and several
// suites may run on one machine), so a fixed name would be shared and removed under another's
// feet.
inline std::filesystem::path makeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory " + pattern);
    }
    return pattern;
}

}  // namespace klondike::testing
