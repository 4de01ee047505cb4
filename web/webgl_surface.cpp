#include "web/webgl_surface.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/stage.h"
#include "web/page.h"

namespace klondike::web {

namespace {

// clang-format off
EM_JS(void, pageFirstFrame, (), { Module.klondikePage.firstFrame(); });
// clang-format on

}  // namespace

WebglSurface::WebglSurface(const std::string& canvasSelector, int width, int height)
    : pictures_(decoder_), width_(width), height_(height) {
    // The page has made the canvas's context already (page.js, with its attributes: WebGL 1, no
    // alpha, depth, stencil or antialiasing, the drawing buffer kept since the loop draws only
    // frames that changed) to learn whether the browser has WebGL before it fetches the game;
    // this takes that one over. The renderer calls no extension: enabling them all, as
    // emscripten does by default, costs the first frame tens of milliseconds.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = EM_FALSE;
    context_ = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (context_ > 0) {
        emscripten_webgl_make_context_current(context_);
    }
    renderer_ = std::make_unique<engine::GlesRenderer>(pictures_, labels_);
    renderer_->setTargetSize(width, height);
}

WebglSurface::~WebglSurface() {
    renderer_.reset();  // while its context is still there
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

void WebglSurface::resize(int width, int height) {
    width_ = width;
    height_ = height;
    renderer_->setTargetSize(width, height);
}

void WebglSurface::present(engine::Stage& stage, bool) {
    if (renderer_->prepare()) {
        stage.draw(*renderer_);
    } else if (!drawFailed_) {
        drawFailed_ = true;
        consoleLog("klondike: the GPU renderer cannot draw: " + renderer_->error());
    }
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        pageFirstFrame();
    }
}

}  // namespace klondike::web
