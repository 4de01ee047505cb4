/*
 * Hands each decode to the engine's shared stb decoder and passes its result back unchanged.
 */
#include "web/streamed_picture_decoder.h"

#include "engine/stb/stb_picture_decoder.h"

namespace klondike::web {

bool StreamedPictureDecoder::decode(const std::string& path, engine::Picture& out) const {
    return engine::StbPictureDecoder::get().decode(path, out);
}

}  // namespace klondike::web
