/*
 * Builds a complete PNG in memory and then writes it to disk in one go. Pixels become filtered
 * rows, the rows are packed into a single zlib stream, and putChunk wraps header, stream and end
 * marker after the signature. The file is opened only once all of that has succeeded, so a missing
 * zlib, a bad size or a failed compression leaves an existing file untouched.
 */
#include "engine/sdl/png_file.h"

#include <cstdio>
#include <vector>

#include "engine/sdl/zlib_library.h"

namespace engine {

namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char kBitDepth = 8;
constexpr unsigned char kColourTypeRgb = 2;
constexpr unsigned char kUpFilter = 2;

void putBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

// One chunk: length, type, data, CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const ZlibLibrary& z, const char* type,
              const unsigned char* data, size_t size) {
    // The length counts the data alone, whereas the CRC below also covers the four type bytes,
    // hence size + 4 there and a start taken after the length.
    putBigEndian(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = z.crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool writeRgbPng(const std::string& path, const uint32_t* pixels, int width, int height) {
    const ZlibLibrary* z = ZlibLibrary::get();
    if (z == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    const size_t w = static_cast<size_t>(width);
    const size_t rowBytes = 1 + 3 * w;
    std::vector<unsigned char> raw(rowBytes * static_cast<size_t>(height));
    // The row above the first one counts as zeros in PNG, so the first row is stored unchanged.
    std::vector<unsigned char> previous(3 * w, 0);
    std::vector<unsigned char> current(3 * w);
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const uint32_t* source = pixels + y * w;
        for (size_t x = 0; x < w; ++x) {
            current[3 * x] = static_cast<unsigned char>(source[x] >> 16);
            current[3 * x + 1] = static_cast<unsigned char>(source[x] >> 8);
            current[3 * x + 2] = static_cast<unsigned char>(source[x]);
        }
        unsigned char* row = raw.data() + y * rowBytes;
        row[0] = kUpFilter;
        for (size_t i = 0; i < 3 * w; ++i) {
            // The difference wraps modulo 256, as PNG's filters require: 10 below 250 is stored as
            // 16, and a reader gets 250 + 16 = 266, which is 10 again.
            row[1 + i] = static_cast<unsigned char>(current[i] - previous[i]);
        }
        // The old buffer that current receives is fully overwritten by the next row.
        previous.swap(current);
    }
    // Holds the buffer's capacity going into compress2 and the real packed length coming out,
    // which is why the IDAT chunk uses it and not packed.size().
    uLongf packedSize = z->compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (z->compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                     Z_BEST_SPEED) != Z_OK) {
        return false;
    }

    std::vector<unsigned char> file(std::begin(kSignature), std::end(kSignature));
    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {kBitDepth, kColourTypeRgb, 0, 0, 0});
    putChunk(file, *z, "IHDR", header.data(), header.size());
    putChunk(file, *z, "IDAT", packed.data(), packedSize);
    putChunk(file, *z, "IEND", nullptr, 0);

    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first in the expression so that the file is closed even after a short write;
    // its result counts because buffered bytes may fail only when flushed.
    return std::fclose(out) == 0 && written;
}

}  // namespace engine
