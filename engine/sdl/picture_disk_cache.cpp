/*
 * Keeps decoded pictures as files, one for each source path and scale, so that a later load() can
 * skip decoding. An entry is a header, the source's absolute path and the raw pixels. store()
 * records the source's size and modification time, and load() refuses the entry when either
 * differs now. After each write prune() deletes the oldest entries beyond kMaxEntries.
 */
#include "engine/sdl/picture_disk_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "engine/sdl/picture.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'k', 'l', 'p', 'x', 'c', 'a', 'c', '1'};

// What an entry says about its source, checked on every read.
struct Header {
    // Written to disk just as it lies in memory, padding and byte order included. A change to the
    // fields needs a new kMagic, or old entries could be misread.
    char magic[8];
    uint64_t sourceSize;
    int64_t sourceModified;  // nanoseconds
    float scale;
    float pictureScale;
    int32_t width;
    int32_t height;
    uint32_t pathLength;
};

bool describe(const std::string& source, uint64_t& size, int64_t& modified) {
    struct stat st {};
    if (stat(source.c_str(), &st) != 0) {
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    // One number for both parts: 2 s and 5 ns become 2000000005.
    modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

}  // namespace

std::string PictureDiskCache::entryPath(const std::string& source, float scale) const {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(source, ec).string();
    char key[32];
    std::snprintf(key, sizeof(key), "%.6f", static_cast<double>(scale));
    // The scale enters as text, 1.5 as "|1.500000". Scales that differ only beyond six decimals,
    // or paths whose hashes collide, share a file name; load() therefore compares the stored path
    // and the exact scale.
    size_t hash = std::hash<std::string>{}(absolute + "|" + key);
    char name[40];
    std::snprintf(name, sizeof(name), "%016zx.px", hash);
    return dir_ + "/" + name;
}

bool PictureDiskCache::load(const std::string& source, float scale, Picture& out) const {
    uint64_t size = 0;
    int64_t modified = 0;
    if (dir_.empty() || !describe(source, size, modified)) {
        return false;
    }
    FILE* file = std::fopen(entryPath(source, scale).c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    Header header{};
    std::string absolute = std::filesystem::absolute(source).string();
    std::string path;
    // The checks run left to right, so no field is looked at before the header was read in full.
    // Since pathLength must equal the length of the expected path, a damaged value cannot size the
    // buffer below.
    bool ok = std::fread(&header, sizeof(header), 1, file) == 1 &&
              std::memcmp(header.magic, kMagic, sizeof(kMagic)) == 0 && header.sourceSize == size &&
              header.sourceModified == modified && header.scale == scale && header.width > 0 &&
              header.height > 0 && header.pathLength == absolute.size();
    if (ok) {
        path.resize(header.pathLength);
        ok = std::fread(path.data(), 1, path.size(), file) == path.size() && path == absolute;
    }
    if (ok) {
        out.width = header.width;
        out.height = header.height;
        out.scale = header.pictureScale;
        out.pixels.resize(static_cast<size_t>(header.width) * header.height);
        ok = std::fread(out.pixels.data(), sizeof(uint32_t), out.pixels.size(), file) ==
             out.pixels.size();
    }
    std::fclose(file);
    if (!ok) {
        // A short file may have left out half filled; the caller gets an empty picture instead.
        out = Picture();
    }
    return ok;
}

bool PictureDiskCache::store(const std::string& source, float scale, const Picture& picture) const {
    uint64_t size = 0;
    int64_t modified = 0;
    if (dir_.empty() || picture.empty() || !describe(source, size, modified)) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    std::string target = entryPath(source, scale);
    // Written under another name and renamed when complete, so load() never opens a half-written
    // entry. The .tmp ending also keeps it out of prune(), which looks at .px files.
    std::string temporary = target + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::string absolute = std::filesystem::absolute(source).string();
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.sourceSize = size;
    header.sourceModified = modified;
    header.scale = scale;
    header.pictureScale = picture.scale;
    header.width = picture.width;
    header.height = picture.height;
    header.pathLength = static_cast<uint32_t>(absolute.size());
    bool ok = std::fwrite(&header, sizeof(header), 1, file) == 1 &&
              std::fwrite(absolute.data(), 1, absolute.size(), file) == absolute.size() &&
              std::fwrite(picture.pixels.data(), sizeof(uint32_t), picture.pixels.size(), file) ==
                  picture.pixels.size();
    // fclose stands first so that it runs even after a failed write; its own result counts too,
    // because buffered data may reach the disk only here.
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        std::filesystem::rename(temporary, target, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temporary, ec);
    }
    prune();
    return ok;
}

void PictureDiskCache::prune() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        if (entry.path().extension() == ".px") {
            entries.emplace_back(entry.last_write_time(ec), entry.path());
        }
    }
    if (entries.size() <= kMaxEntries) {
        return;
    }
    // Pairs sort by time first, so the oldest come first. load() does not touch the file time: age
    // counts from the writing, not from the last use.
    std::sort(entries.begin(), entries.end());
    // With a limit of 100 and 103 entries, i runs from 0 to 2 and the three oldest go.
    for (size_t i = 0; i + kMaxEntries < entries.size(); ++i) {
        fs::remove(entries[i].second, ec);
    }
}

}  // namespace engine
