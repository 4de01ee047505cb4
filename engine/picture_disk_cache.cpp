/*
 * Saves resampled pixels as one file per source and scale, and maps them back on a later request.
 * Saving writes a header, the source's absolute path, padding and the raw pixels, then trims the
 * directory. Loading rebuilds the same file name, compares the header and path with the source as
 * it is now, and hands out a pointer into the mapping. Both sides take the layout from Header and
 * pixelOffset, so they must change together. Failures are reported as false, and a failed load
 * leaves the caller's picture untouched.
 */
#include "engine/picture_disk_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/picture.h"

namespace engine {

namespace {

// Eight characters without a terminating null, so it is copied and compared by length. A file that
// starts differently is a miss.
constexpr char kMagic[8] = {'k', 'l', 'p', 'x', 'c', 'a', 'c', '2'};
// Where the pixels start in an entry: a multiple of this many bytes, so that they can be used
// where the file is mapped.
constexpr size_t kPixelAlignment = 64;

// What an entry says about its source, checked on every read. The source's absolute path
// follows, then the pixels at the next multiple of kPixelAlignment.
struct Header {
    char magic[8];
    uint64_t sourceSize;
    int64_t sourceModified;  // nanoseconds
    // The scale asked for, compared exactly on load; pictureScale is what the pixels really have
    // and goes back into Picture::scale.
    float scale;
    float pictureScale;
    int32_t width;
    int32_t height;
    uint32_t pathLength;
};

// Rounds the end of the path up to the alignment: with a 48-byte header, a 20-byte path ends at 68
// and the pixels start at 128, while a 16-byte path ends at 64 and needs no padding.
size_t pixelOffset(size_t pathLength) {
    return (sizeof(Header) + pathLength + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
}

// False when the source cannot be examined, which makes load miss and store write nothing. Seconds
// and nanoseconds become one number: 5 s and 7 ns give 5000000007.
bool describe(const std::string& source, uint64_t& size, int64_t& modified) {
    struct stat st {};
    if (stat(source.c_str(), &st) != 0) {
        return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

}  // namespace

// The name is only a hash of path and scale, and the scale counts to six decimals, so two requests
// can share a file. That is why load checks the full path and exact scale inside.
std::string PictureDiskCache::entryPath(const std::string& source, float scale) const {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(source, ec).string();
    char key[32];
    std::snprintf(key, sizeof(key), "%.6f", static_cast<double>(scale));
    size_t hash = std::hash<std::string>{}(absolute + "|" + key);
    char name[40];
    std::snprintf(name, sizeof(name), "%016zx.px", hash);
    return dir_ + "/" + name;
}

// The entry is mapped rather than read: its pages come straight from the page cache, where
// reading would first have to fault in and zero as much fresh memory (several milliseconds
// for a full-screen picture).
bool PictureDiskCache::load(const std::string& source, float scale, Picture& out) const {
    uint64_t size = 0;
    int64_t modified = 0;
    if (dir_.empty() || !describe(source, size, modified)) {
        return false;
    }
    const int fd = ::open(entryPath(source, scale).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    Header header{};
    std::string absolute = std::filesystem::absolute(source).string();
    std::string path;
    // The header has to pass before its fields are used: pathLength sizes the buffer below, and
    // width and height give the expected length.
    bool ok = fstat(fd, &st) == 0 &&
              ::pread(fd, &header, sizeof(header), 0) == static_cast<ssize_t>(sizeof(header)) &&
              std::memcmp(header.magic, kMagic, sizeof(kMagic)) == 0 && header.sourceSize == size &&
              header.sourceModified == modified && header.scale == scale && header.width > 0 &&
              header.height > 0 && header.pathLength == absolute.size();
    const size_t offset = ok ? pixelOffset(header.pathLength) : 0;
    const size_t length =
        offset + static_cast<size_t>(header.width) * static_cast<size_t>(header.height) * 4;
    // The file must have exactly the computed length, as touching mapped pages beyond a file's end
    // raises SIGBUS.
    if (ok) {
        path.resize(header.pathLength);
        ok = ::pread(fd, path.data(), path.size(), sizeof(header)) ==
                 static_cast<ssize_t>(path.size()) &&
             path == absolute && static_cast<uint64_t>(st.st_size) == length;
    }
    void* base = MAP_FAILED;
    if (ok) {
        // The mapping stays valid after the descriptor is closed, so the close below serves
        // success and failure alike.
        base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        ok = base != MAP_FAILED;
    }
    ::close(fd);
    if (!ok) {
        return false;
    }
    out = Picture();
    out.width = header.width;
    out.height = header.height;
    out.scale = header.pictureScale;
    // Copies of the picture share this owner; the last one to go unmaps the whole length, header
    // included.
    out.mapping = std::shared_ptr<const void>(
        base, [length](const void* p) { ::munmap(const_cast<void*>(p), length); });
    out.mapped = reinterpret_cast<const uint32_t*>(static_cast<const char*>(base) + offset);
    return true;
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
    const std::vector<char> padding(pixelOffset(absolute.size()) - sizeof(header) -
                                    absolute.size());
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
    bool ok = std::fwrite(&header, sizeof(header), 1, file) == 1 &&
              std::fwrite(absolute.data(), 1, absolute.size(), file) == absolute.size() &&
              std::fwrite(padding.data(), 1, padding.size(), file) == padding.size() &&
              std::fwrite(picture.data(), sizeof(uint32_t), count, file) == count;
    // fclose comes first in the expression so that it runs even after a failed write; it also
    // reports errors from flushing the buffer.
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
        // Unfinished files end in ".tmp" and are not counted.
        if (entry.path().extension() == ".px") {
            entries.emplace_back(entry.last_write_time(ec), entry.path());
        }
    }
    if (entries.size() <= kMaxEntries) {
        return;
    }
    std::sort(entries.begin(), entries.end());
    // Oldest first after the sort: with 66 entries and a limit of 64, indices 0 and 1 go. A
    // picture still mapped from a removed file keeps its pixels until it is unmapped.
    for (size_t i = 0; i + kMaxEntries < entries.size(); ++i) {
        fs::remove(entries[i].second, ec);
    }
}

}  // namespace engine
