#pragma once

#include <SDL_mixer.h>

namespace engine {

// SDL2_mixer, opened on the first sound rather than at program start: the library and the
// codec libraries it pulls in are a good part of the start-up time, and many runs play nothing.
struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadMUS) loadMusic;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PlayingMusic) playingMusic;
    decltype(&Mix_VolumeMusic) volumeMusic;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_SetPanning) setPanning;

    // The library, loaded on the first call; null when it cannot be found.
    static const MixerLibrary* get();
};

}  // namespace engine
