#include "engine/sdl/mixer_library.h"

#include <dlfcn.h>

#include <memory>

namespace engine {

namespace {

constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.so"};

template <class F>
bool bind(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

std::unique_ptr<MixerLibrary> open() {
    void* library = nullptr;
    for (const char* name : kLibraryNames) {
        library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr) {
            break;
        }
    }
    if (library == nullptr) {
        return nullptr;
    }
    auto api = std::make_unique<MixerLibrary>();
    bool ok = bind(library, "Mix_Init", api->init) && bind(library, "Mix_Quit", api->quit) &&
              bind(library, "Mix_OpenAudio", api->openAudio) &&
              bind(library, "Mix_CloseAudio", api->closeAudio) &&
              bind(library, "Mix_AllocateChannels", api->allocateChannels) &&
              bind(library, "Mix_LoadMUS", api->loadMusic) &&
              bind(library, "Mix_FreeMusic", api->freeMusic) &&
              bind(library, "Mix_PlayMusic", api->playMusic) &&
              bind(library, "Mix_HaltMusic", api->haltMusic) &&
              bind(library, "Mix_PlayingMusic", api->playingMusic) &&
              bind(library, "Mix_VolumeMusic", api->volumeMusic) &&
              bind(library, "Mix_Volume", api->volume) &&
              bind(library, "Mix_LoadWAV", api->loadWav) &&
              bind(library, "Mix_FreeChunk", api->freeChunk) &&
              bind(library, "Mix_QuickLoad_RAW", api->quickLoadRaw) &&
              bind(library, "Mix_PlayChannel", api->playChannel) &&
              bind(library, "Mix_HaltChannel", api->haltChannel) &&
              bind(library, "Mix_SetPanning", api->setPanning);
    if (!ok) {
        dlclose(library);
        return nullptr;
    }
    return api;  // the library stays loaded for the life of the process
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
    static const std::unique_ptr<MixerLibrary> library = open();
    return library.get();
}

}  // namespace engine
