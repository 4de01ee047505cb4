#pragma once

#include <filesystem>
#include <string>

namespace klondike::testing {

// Writes a valid grey PNG of the given pixel size to root / name (creating directories).
void writePng(const std::filesystem::path& root, const std::string& name, int width, int height);

// A fresh, empty directory under the system temp directory, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    // Copying is barred because two owners would both remove the same directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace klondike::testing
