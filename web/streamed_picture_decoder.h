#pragma once

#include "engine/picture_decoder.h"

namespace klondike::web {

// The page's picture files decoded by stb_image, of a pack whose later part arrives after the
// first frame: until it has, a file that cannot be decoded yet may be one still on its way.
class StreamedPictureDecoder final : public engine::PictureDecoder {
  public:
    bool decode(const std::string& path, engine::Picture& out) const override;
    bool mayArrive(const std::string&) const override { return !complete_; }

    // The later part is in the page's files, or will never be: no file arrives any more.
    void complete() { complete_ = true; }

  private:
    bool complete_ = false;
};

}  // namespace klondike::web
