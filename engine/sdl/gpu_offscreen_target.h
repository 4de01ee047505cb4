#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/decoded_picture_store.h"
#include "engine/sdl/frame_target.h"
#include "engine/sdl/label_cache.h"

struct SDL_Window;

namespace engine {

class FontLibrary;
class GlFramebuffer;
class GlesRenderer;
class SdlGlContext;

// A frame drawn by the GPU renderer without showing it: an OpenGL ES 2.0 context of a hidden
// window (SDL's offscreen video driver where there is no display), drawing into a framebuffer
// of width x height pixels that shots read back with glReadPixels.
class GpuOffscreenTarget final : public FrameTarget {
  public:
    // The target, or null with error set when no context can be made.
    static std::unique_ptr<GpuOffscreenTarget> open(FontLibrary& fonts, int width, int height,
                                                    std::string& error);
    ~GpuOffscreenTarget() override;

    void render(Stage& stage) override;
    bool savePng(const std::string& path) override;
    // The last frame as 0x00RRGGBB pixels, rows from the top.
    const std::vector<uint32_t>& pixels();

    // Replaces the context with a fresh one, as a phone does when the app comes back from a
    // pause: everything made in the old one is gone, and the renderer makes it again; false
    // (error says why) when no new context can be made.
    bool restartContext(std::string& error);

    GlesRenderer& renderer() { return *renderer_; }
    DecodedPictureStore& pictures() { return pictures_; }

  private:
    GpuOffscreenTarget(FontLibrary& fonts, int width, int height);

    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlGlContext> context_;
    std::unique_ptr<GlFramebuffer> framebuffer_;
    DecodedPictureStore pictures_;
    LabelCache labels_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::vector<uint32_t> pixels_;
    bool read_ = false;
};

}  // namespace engine
