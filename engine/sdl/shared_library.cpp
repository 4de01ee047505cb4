/*
 * Opens the first library in a list of names that loads, and looks up symbols in it.
 */
#include "engine/sdl/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* const* names, size_t count) {
    for (size_t i = 0; i < count && handle_ == nullptr; ++i) {
        // RTLD_NOW makes a library with unresolved symbols fail here, so the next name is tried.
        handle_ = dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr && !kept_) {
        dlclose(handle_);
    }
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

}  // namespace engine
