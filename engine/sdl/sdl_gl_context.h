#pragma once

#include <string>

#include "engine/pixel_mapping.h"

struct SDL_Window;

namespace engine {

// An OpenGL ES 2.0 context that SDL makes for a window (on Mesa here: llvmpipe, through GLX or
// EGL under X, or EGL alone with SDL's offscreen video driver).
class SdlGlContext {
  public:
    // Asks for OpenGL ES 2.0 from the next window and context made; before SDL_CreateWindow.
    static void requestGles2();

    // A context for window (made with SDL_WINDOW_OPENGL), current from then on; isOpen() is
    // false, and error() says why, when none can be made.
    explicit SdlGlContext(SDL_Window* window);
    ~SdlGlContext();
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    bool isOpen() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    // "OpenGL ES 3.2 Mesa ... / llvmpipe ...": the version and the renderer the GPU reports.
    const std::string& description() const { return description_; }
    // The renderer alone ("llvmpipe (LLVM 15.0.6, 256 bits)"), as GL_RENDERER gives it.
    const std::string& renderer() const { return renderer_; }

    // The window's drawable size in pixels.
    void drawableSize(int& width, int& height) const;
    // Shows the frame drawn.
    void swap();

    // The frame can be shown in part, and the back buffer keeps its pixels when shown (GLX's
    // copy of a part of the back buffer to the window, where Mesa offers it): a renderer then
    // need redraw only what changed.
    bool showsParts() const { return copyPart_ != nullptr; }
    // Shows the part of the frame (pixels, rows from the top, of a drawable height pixels tall).
    void showPart(const PixelRect& part, int height);

  private:
    // Finds GLX's copy of a part of the back buffer, when the context is one of GLX's.
    void findPartCopy();

    using CopyPart = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);

    SDL_Window* window_;
    void* context_ = nullptr;
    CopyPart copyPart_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    std::string error_;
    std::string description_;
    std::string renderer_;
};

}  // namespace engine
