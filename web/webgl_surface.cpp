#include "web/webgl_surface.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include "engine/stage.h"

namespace klondike::web {

WebglSurface::WebglSurface(const std::string& canvasSelector, int width, int height)
    : width_(width), height_(height) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.antialias = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The loop draws only frames that changed; the last one stays on the page.
    attributes.preserveDrawingBuffer = true;
    context_ = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (context_ > 0) {
        emscripten_webgl_make_context_current(context_);
    }
}

WebglSurface::~WebglSurface() {
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

void WebglSurface::resize(int width, int height) {
    width_ = width;
    height_ = height;
}

void WebglSurface::present(engine::Stage& stage) {
    glViewport(0, 0, width_, height_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    stage.buildDrawList();
}

}  // namespace klondike::web
