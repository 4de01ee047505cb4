#pragma once

#include <string>
#include <vector>

#include "engine/sdl/font_face.h"

namespace engine {

// A face as the font library resolved it for a family name.
struct CachedFace {
    bool fallback = false;  // the face text falls back to (request unused)
    std::string request;    // the family asked for
    bool installed = false;
    FontFace face;
    bool coverageKnown = false;
    Coverage coverage;
};

// The faces a font library resolved through fontconfig, kept in a file between runs, so that a
// later start need not read the font configuration (over ten milliseconds). The file also
// records what the faces depended on: files and folders (the configuration files, the font
// folders, fontconfig's caches, the face files), each with its modification time and size,
// and the environment variables that steer fontconfig. When any of them differs the file is
// not used.
class FontFaceCache {
  public:
    // file: where the faces are kept (empty: nowhere, load() always fails).
    explicit FontFaceCache(std::string file = {}) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    bool enabled() const { return !file_.empty(); }

    // Reads the faces; false when the file is missing, unreadable or stale.
    bool load(std::vector<CachedFace>& faces) const;
    // Writes the faces (atomically) with the present state of the dependencies (paths of files
    // or folders, which need not exist); false when it cannot.
    bool store(const std::vector<CachedFace>& faces,
               const std::vector<std::string>& dependencies) const;

  private:
    std::string file_;
};

}  // namespace engine
