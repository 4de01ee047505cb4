#pragma once

#include <memory>

#include "engine/decoded_picture_store.h"
#include "engine/gles/gles_renderer.h"
#include "engine/host_surface.h"

namespace engine {
class LabelPictures;
}

namespace klondike::phone {

// The app's GL surface (GLSurfaceView's): the GPU renderer drawing into the framebuffer of the
// context current on the GL thread, from pictures decoded with stb_image and labels set by the
// Java side. GLSurfaceView swaps its buffers after every frame, so every frame is drawn whole.
class PhoneSurface final : public engine::HostSurface {
  public:
    explicit PhoneSurface(engine::LabelPictures& labels);

    void present(engine::Stage& stage, bool whole) override;
    void resize(int width, int height) override;

    // A new context is current (after a pause, or a lost one): everything made in the old one
    // is gone, and the next frame makes it again from the pictures' files.
    void contextLost();

    engine::GlesRenderer& renderer() { return renderer_; }

  private:
    engine::DecodedPictureStore pictures_;
    engine::GlesRenderer renderer_;
};

}  // namespace klondike::phone
