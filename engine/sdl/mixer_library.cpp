/*
 * Resolves the SDL_mixer functions at run time into one table shared by all callers of get(). The
 * first call does the loading through open(); the outcome, a complete table or null, then stays
 * fixed for the rest of the process. Nothing here starts audio: Mix_Init and Mix_OpenAudio are
 * only bound, and calling them is left to the user of the table.
 */
#include "engine/sdl/mixer_library.h"

#include <memory>

#include "engine/sdl/shared_library.h"

namespace engine {

namespace {

constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.so"};

std::unique_ptr<MixerLibrary> open() {
    SharedLibrary library(kLibraryNames);
    auto api = std::make_unique<MixerLibrary>();
    bool ok = library.bind("Mix_Init", api->init) && library.bind("Mix_Quit", api->quit) &&
              library.bind("Mix_OpenAudio", api->openAudio) &&
              library.bind("Mix_CloseAudio", api->closeAudio) &&
              library.bind("Mix_AllocateChannels", api->allocateChannels) &&
              library.bind("Mix_LoadMUS", api->loadMusic) &&
              library.bind("Mix_FreeMusic", api->freeMusic) &&
              library.bind("Mix_PlayMusic", api->playMusic) &&
              library.bind("Mix_HaltMusic", api->haltMusic) &&
              library.bind("Mix_PlayingMusic", api->playingMusic) &&
              library.bind("Mix_VolumeMusic", api->volumeMusic) &&
              library.bind("Mix_Volume", api->volume) &&
              library.bind("Mix_LoadWAV", api->loadWav) &&
              library.bind("Mix_FreeChunk", api->freeChunk) &&
              library.bind("Mix_QuickLoad_RAW", api->quickLoadRaw) &&
              library.bind("Mix_PlayChannel", api->playChannel) &&
              library.bind("Mix_HaltChannel", api->haltChannel) &&
              library.bind("Mix_SetPanning", api->setPanning);
    // A single missing symbol rejects the library, so a non-null table has every member set.
    if (!ok) {
        return nullptr;
    }
    library.keep();  // loaded for the life of the process
    return api;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
    // Later calls skip open() and return the stored pointer, including a null one.
    static const std::unique_ptr<MixerLibrary> library = open();
    return library.get();
}

}  // namespace engine
