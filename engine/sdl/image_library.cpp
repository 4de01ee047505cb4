/*
 * Binds SDL_image's load and PNG save functions on the first get() and keeps the resulting table,
 * or null, for later calls.
 */
#include "engine/sdl/image_library.h"

#include <memory>

#include "engine/log.h"
#include "engine/sdl/shared_library.h"

namespace engine {

namespace {

constexpr const char* kLibraryNames[] = {"libSDL2_image-2.0.so.0", "libSDL2_image-2.0.so"};

std::unique_ptr<ImageLibrary> open() {
    SharedLibrary library(kLibraryNames);
    auto api = std::make_unique<ImageLibrary>();
    // One missing function makes the whole table unavailable.
    if (!library.bind("IMG_Load", api->load) || !library.bind("IMG_SavePNG", api->savePng)) {
        log("pictures: SDL_image cannot be loaded; no picture can be decoded");
        return nullptr;
    }
    library.keep();  // loaded for the life of the process
    return api;
}

}  // namespace

const ImageLibrary* ImageLibrary::get() {
    // open() runs once, so its failure message is logged at most once.
    static const std::unique_ptr<ImageLibrary> library = open();
    return library.get();
}

}  // namespace engine
