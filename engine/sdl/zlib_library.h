#pragma once

#include <zlib.h>

namespace engine {

// zlib, opened on the first PNG written rather than at program start (only scripts write files).
struct ZlibLibrary {
    decltype(&::compressBound) compressBound;
    decltype(&::compress2) compress2;
    decltype(&::crc32) crc32;

    // The library, loaded on the first call; null when it cannot be found.
    static const ZlibLibrary* get();
};

}  // namespace engine
