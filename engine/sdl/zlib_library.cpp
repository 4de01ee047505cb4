/*
 * Binds the three zlib functions that writing a PNG needs from a library opened at run time, and
 * hands out the same table to every caller.
 */
#include "engine/sdl/zlib_library.h"

#include <memory>

#include "engine/log.h"
#include "engine/sdl/shared_library.h"

namespace engine {

namespace {

constexpr const char* kLibraryNames[] = {"libz.so.1", "libz.so"};

std::unique_ptr<ZlibLibrary> open() {
    SharedLibrary library(kLibraryNames);
    auto api = std::make_unique<ZlibLibrary>();
    if (!library.bind("compressBound", api->compressBound) ||
        !library.bind("compress2", api->compress2) || !library.bind("crc32", api->crc32)) {
        log("pictures: zlib cannot be loaded; no PNG can be written");
        return nullptr;
    }
    library.keep();  // loaded for the life of the process
    return api;
}

}  // namespace

// A failed load is remembered too: later calls return null without trying or logging again.
const ZlibLibrary* ZlibLibrary::get() {
    static const std::unique_ptr<ZlibLibrary> library = open();
    return library.get();
}

}  // namespace engine
