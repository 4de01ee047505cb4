#pragma once

#include <string>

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

    // The window's drawable size in pixels.
    void drawableSize(int& width, int& height) const;
    // Shows the frame drawn.
    void swap();

  private:
    SDL_Window* window_;
    void* context_ = nullptr;
    std::string error_;
    std::string description_;
};

}  // namespace engine
