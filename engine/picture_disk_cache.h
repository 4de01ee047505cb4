#pragma once

#include <cstddef>
#include <string>

namespace engine {

struct Picture;

// Decoded (and resampled) pictures kept on disk between runs, so that a start reads pixels
// instead of decoding PNG files. An entry belongs to one source file (its path, size and
// modification time) and one scale; a changed source simply misses.
class PictureDiskCache {
  public:
    // dir: the cache directory (created when the first entry is written).
    explicit PictureDiskCache(std::string dir) : dir_(std::move(dir)) {}

    // Reads the entry of source at scale into out, its pixels mapped read-only from the entry's
    // file; false when there is none (or it is stale).
    bool load(const std::string& source, float scale, Picture& out) const;
    // Writes the entry (atomically: a temporary file renamed into place); false on failure.
    // Beyond kMaxEntries entries the least recently written go.
    bool store(const std::string& source, float scale, const Picture& picture) const;

    const std::string& dir() const { return dir_; }

    static constexpr size_t kMaxEntries = 64;

  private:
    std::string entryPath(const std::string& source, float scale) const;
    void prune() const;

    std::string dir_;
};

}  // namespace engine
