/*
 * Offers loadPicture through the PictureDecoder interface as one shared object, and lets a
 * finishing thread release SDL's thread-local data.
 */
#include "engine/sdl/sdl_picture_decoder.h"

#include <SDL.h>

#include "engine/sdl/picture_file.h"

namespace engine {

bool SdlPictureDecoder::decode(const std::string& path, Picture& out) const {
    return loadPicture(path, out);
}

void SdlPictureDecoder::endThread() const {
    SDL_TLSCleanup();
}

const SdlPictureDecoder& SdlPictureDecoder::get() {
    static const SdlPictureDecoder decoder;
    return decoder;
}

}  // namespace engine
