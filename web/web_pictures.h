#pragma once

#include <vector>

#include "engine/picture_store.h"

namespace klondike::web {

// Pictures of the packaged asset pack, decoded in the page with stb_image when first drawn and
// resampled to the size they are first shown at, as on the desktop: a later size samples the
// nearest copy unless it would enlarge it a lot. Everything happens at once (a page has no
// helper threads). The copies of a file live in its texture's backend slot and go with it.
class WebPictures final : public engine::PictureStore {
  public:
    const engine::Picture* picture(const engine::Texture& texture, float scale) override;
    void collect(bool) override {}
    void takeRefreshed(std::vector<const engine::Texture*>&) override {}
    bool isPreparing() const override { return false; }
    void endFrame() override {}
};

}  // namespace klondike::web
