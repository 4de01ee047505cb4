#pragma once

#include <SDL_image.h>

namespace engine {

// SDL2_image, opened on the first picture decoded or saved rather than at program start: with
// the codec libraries it pulls in (JPEG, TIFF, WebP and theirs) it costs milliseconds of every
// start, and a window start that finds its pictures in the disk cache decodes none.
struct ImageLibrary {
    decltype(&IMG_Load) load;
    decltype(&IMG_SavePNG) savePng;

    // The library, loaded on the first call; null when it cannot be found.
    static const ImageLibrary* get();
};

}  // namespace engine
