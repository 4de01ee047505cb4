#pragma once

#include "engine/picture_decoder.h"

namespace engine {

// Picture files decoded by SDL2_image (loadPicture).
class SdlPictureDecoder final : public PictureDecoder {
  public:
    bool decode(const std::string& path, Picture& out) const override;
    // SDL keeps an error message per thread; a helper's goes with it.
    void endThread() const override;

    // The one the desktop's picture stores share.
    static const SdlPictureDecoder& get();
};

}  // namespace engine
