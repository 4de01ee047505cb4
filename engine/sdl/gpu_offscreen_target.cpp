/*
 * Draws stage frames with the GLES renderer into a framebuffer and copies them to memory on
 * demand. open() builds the parts in the order they depend on each other: video subsystem, window,
 * context, framebuffer, renderer; the destructor takes them down in reverse. render() only marks
 * the copy in pixels_ as stale, and pixels() fetches it when someone asks, which savePng() does.
 */
#include "engine/sdl/gpu_offscreen_target.h"

#include <SDL.h>

#include "engine/gles/gl_framebuffer.h"
#include "engine/gles/gles_renderer.h"
#include "engine/sdl/png_file.h"
#include "engine/sdl/sdl_gl_context.h"
#include "engine/sdl/sdl_picture_decoder.h"
#include "engine/stage.h"

namespace engine {

GpuOffscreenTarget::GpuOffscreenTarget(FontLibrary& fonts, int width, int height)
    : width_(width), height_(height), pictures_(SdlPictureDecoder::get()), labels_(fonts) {}

std::unique_ptr<GpuOffscreenTarget> GpuOffscreenTarget::open(FontLibrary& fonts, int width,
                                                             int height, std::string& error) {
    // Owned from the start, so that each failure return below releases through the destructor
    // whatever has been made so far.
    std::unique_ptr<GpuOffscreenTarget> target(new GpuOffscreenTarget(fonts, width, height));
    // The frames are read back, never shown: SDL's offscreen driver (EGL without a display) is
    // asked for first, so that SDL does not try the display servers one by one (the Wayland
    // client library complains on standard error where there is none). SDL_VIDEODRIVER, when
    // set, still decides.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SdlGlContext::requestGles2();
    target->window_ =
        SDL_CreateWindow("klondike", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (target->window_ == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    target->context_ = std::make_unique<SdlGlContext>(target->window_);
    if (!target->context_->isOpen()) {
        error = target->context_->error();
        return nullptr;
    }
    target->framebuffer_ = std::make_unique<GlFramebuffer>();
    if (!target->framebuffer_->create(width, height)) {
        error = "the GPU cannot draw into a framebuffer of that size";
        return nullptr;
    }
    target->renderer_ = std::make_unique<GlesRenderer>(target->pictures_, target->labels_);
    if (!target->renderer_->prepare()) {
        error = target->renderer_->error();
        return nullptr;
    }
    target->renderer_->setTargetSize(width, height);
    return target;
}

GpuOffscreenTarget::~GpuOffscreenTarget() {
    // What lives in the context goes first, while it is current.
    renderer_.reset();
    framebuffer_.reset();
    context_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The window, the renderer object and the picture and label stores survive; context and
// framebuffer are replaced. The framebuffer goes first, while its context still exists, and the
// renderer hears of the loss before the new context is made. After false, framebuffer_ may be
// null, so render() and pixels() must not be called until a restart succeeds.
bool GpuOffscreenTarget::restartContext(std::string& error) {
    framebuffer_.reset();
    context_.reset();
    renderer_->contextLost();
    context_ = std::make_unique<SdlGlContext>(window_);
    if (!context_->isOpen()) {
        error = context_->error();
        return false;
    }
    framebuffer_ = std::make_unique<GlFramebuffer>();
    if (!framebuffer_->create(width_, height_)) {
        error = "the GPU cannot draw into a framebuffer of that size";
        return false;
    }
    // The new framebuffer holds none of the old frame, so a copy read earlier no longer matches
    // it; call render() before the next picture.
    read_ = false;
    return true;
}

void GpuOffscreenTarget::render(Stage& stage) {
    framebuffer_->bind();
    stage.draw(*renderer_);
    read_ = false;
}

const std::vector<uint32_t>& GpuOffscreenTarget::pixels() {
    // At most one read-back per frame: saving the same frame twice reads the GPU once. The
    // returned reference is to pixels_, which the first call after a later render() overwrites.
    if (!read_) {
        framebuffer_->bind();
        renderer_->readPixels(pixels_);
        read_ = true;
    }
    return pixels_;
}

bool GpuOffscreenTarget::savePng(const std::string& path) {
    const std::vector<uint32_t>& frame = pixels();
    return writeRgbPng(path, frame.data(), width_, height_);
}

}  // namespace engine
