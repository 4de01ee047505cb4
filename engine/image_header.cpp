#include "engine/image_header.h"

#include <cstdio>
#include <vector>

namespace engine {

namespace {

// Enough of the file for the PNG header and for the JPEG markers in front of the frame header
// of ordinary files (their metadata segments are skipped by length).
constexpr size_t kHeadBytes = 64 * 1024;

uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t be16(const unsigned char* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}

bool readPng(const unsigned char* data, size_t size, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (data[i] != kSignature[i]) {
            return false;
        }
    }
    if (data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R') {
        return false;
    }
    width = static_cast<int>(be32(data + 16));
    height = static_cast<int>(be32(data + 20));
    return width > 0 && height > 0;
}

bool isFrameMarker(unsigned char marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpeg(const unsigned char* data, size_t size, int& width, int& height) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        return false;
    }
    size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF) {
            return false;
        }
        const unsigned char marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos;  // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return false;  // end of image or start of scan before any frame header
        }
        const size_t length = be16(data + pos + 2);
        if (length < 2) {
            return false;
        }
        if (isFrameMarker(marker)) {
            if (pos + 9 > size) {
                return false;
            }
            height = static_cast<int>(be16(data + pos + 5));
            width = static_cast<int>(be16(data + pos + 7));
            return width > 0 && height > 0;
        }
        pos += 2 + length;
    }
    return false;
}

}  // namespace

bool ImageHeader::readSize(const unsigned char* data, size_t size, int& width, int& height) {
    return readPng(data, size, width, height) || readJpeg(data, size, width, height);
}

bool ImageHeader::readSize(const std::string& path, int& width, int& height) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<unsigned char> head(kHeadBytes);
    const size_t got = std::fread(head.data(), 1, head.size(), file);
    bool ok = readSize(head.data(), got, width, height);
    if (!ok && got == head.size()) {
        // A JPEG with large metadata in front: read the whole file.
        std::fseek(file, 0, SEEK_END);
        const long total = std::ftell(file);
        if (total > 0) {
            head.resize(static_cast<size_t>(total));
            std::fseek(file, 0, SEEK_SET);
            const size_t all = std::fread(head.data(), 1, head.size(), file);
            ok = readSize(head.data(), all, width, height);
        }
    }
    std::fclose(file);
    return ok;
}

}  // namespace engine
