#include "engine/sdl/sdl_gl_context.h"

#include <SDL.h>

#include <GLES2/gl2.h>

namespace engine {

void SdlGlContext::requestGles2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

SdlGlContext::SdlGlContext(SDL_Window* window) : window_(window) {
    context_ = SDL_GL_CreateContext(window);
    if (context_ == nullptr) {
        error_ = SDL_GetError();
        return;
    }
    if (SDL_GL_MakeCurrent(window, context_) != 0) {
        error_ = SDL_GetError();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return;
    }
    // The loop paces frames itself; a swap that waited for the display would hold it up.
    SDL_GL_SetSwapInterval(0);
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s != nullptr ? s : "?");
    };
    description_ = text(GL_VERSION) + " / " + text(GL_RENDERER);
}

SdlGlContext::~SdlGlContext() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
}

void SdlGlContext::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlGlContext::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
