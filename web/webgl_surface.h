#pragma once

#include <string>

namespace engine {
class Stage;
}

namespace klondike::web {

// The page's canvas as a WebGL 1 surface: makes the context and draws the stage into it.
class WebglSurface {
  public:
    WebglSurface(const std::string& canvasSelector, int width, int height);
    ~WebglSurface();
    WebglSurface(const WebglSurface&) = delete;
    WebglSurface& operator=(const WebglSurface&) = delete;

    // False when the browser gave no WebGL context.
    bool isOpen() const { return context_ > 0; }
    // The canvas is now width x height device pixels.
    void resize(int width, int height);
    // Draws what the stage shows.
    void present(engine::Stage& stage);

  private:
    int context_ = 0;
    int width_;
    int height_;
};

}  // namespace klondike::web
