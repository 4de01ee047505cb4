#pragma once

#include "engine/picture_decoder.h"

namespace engine {

// Picture files (PNG, JPEG) decoded by stb_image: the decoder of the page and the phone, which
// carry no image library of their own.
class StbPictureDecoder final : public PictureDecoder {
  public:
    bool decode(const std::string& path, Picture& out) const override;

    static const StbPictureDecoder& get();
};

}  // namespace engine
