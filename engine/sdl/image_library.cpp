#include "engine/sdl/image_library.h"

#include <dlfcn.h>

#include <memory>

#include "engine/log.h"

namespace engine {

namespace {

constexpr const char* kLibraryNames[] = {"libSDL2_image-2.0.so.0", "libSDL2_image-2.0.so"};

template <class F>
bool bind(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

std::unique_ptr<ImageLibrary> open() {
    void* library = nullptr;
    for (const char* name : kLibraryNames) {
        library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) {
            break;
        }
    }
    if (library == nullptr) {
        log("pictures: SDL_image cannot be loaded; no picture can be decoded");
        return nullptr;
    }
    auto api = std::make_unique<ImageLibrary>();
    if (!bind(library, "IMG_Load", api->load) || !bind(library, "IMG_SavePNG", api->savePng)) {
        log("pictures: SDL_image lacks IMG_Load or IMG_SavePNG; no picture can be decoded");
        dlclose(library);
        return nullptr;
    }
    return api;  // the library stays loaded for the life of the process
}

}  // namespace

const ImageLibrary* ImageLibrary::get() {
    static const std::unique_ptr<ImageLibrary> library = open();
    return library.get();
}

}  // namespace engine
