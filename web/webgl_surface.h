#pragma once

#include <memory>
#include <string>

#include "engine/decoded_picture_store.h"
#include "engine/gles/gles_renderer.h"
#include "engine/host_surface.h"
#include "web/canvas_labels.h"
#include "web/streamed_picture_decoder.h"

namespace engine {
class Stage;
}

namespace klondike::web {

// The page's canvas as a WebGL 1 surface: makes the context, and draws the stage into it with the
// GPU renderer, from pictures decoded in the page and labels set by the canvas's text. It tells
// the page when the first frame is drawn, and the console once when the renderer cannot draw.
class WebglSurface : public engine::HostSurface {
  public:
    WebglSurface(const std::string& canvasSelector, int width, int height);
    ~WebglSurface() override;
    WebglSurface(const WebglSurface&) = delete;
    WebglSurface& operator=(const WebglSurface&) = delete;

    // False when the browser gave no WebGL context.
    bool isOpen() const { return context_ > 0; }
    // The canvas is now width x height device pixels.
    void resize(int width, int height) override;
    // Draws what the stage shows (the canvas keeps no part of a frame: every frame is whole).
    void present(engine::Stage& stage, bool whole) override;
    // The later part of the pack is in, or will never be.
    void packComplete() { decoder_.complete(); }

  private:
    int context_ = 0;
    // Decoded at once when first drawn (a page has no helper threads), with stb_image.
    StreamedPictureDecoder decoder_;
    engine::DecodedPictureStore pictures_;
    CanvasLabels labels_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    int width_;
    int height_;
    bool firstFrameShown_ = false;
    bool drawFailed_ = false;
};

}  // namespace klondike::web
