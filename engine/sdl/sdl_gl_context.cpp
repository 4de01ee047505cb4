#include "engine/sdl/sdl_gl_context.h"

#include <SDL.h>
#include <dlfcn.h>

#include <GLES2/gl2.h>

#include <cstring>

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
    renderer_ = text(GL_RENDERER);
    description_ = text(GL_VERSION) + " / " + renderer_;
    findPartCopy();
}

void SdlGlContext::findPartCopy() {
    // SDL makes the context with GLX or EGL, and says not which. GLX is in use when the
    // library SDL opened for it has a context current: its functions come from there, never
    // through SDL's look-up, which on EGL would hand out stubs for any name.
    void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    using GetPointer = void* (*)();
    using GetDrawable = unsigned long (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    using GetProc = void* (*)(const unsigned char*);
    auto currentContext = reinterpret_cast<GetPointer>(dlsym(library, "glXGetCurrentContext"));
    auto currentDisplay = reinterpret_cast<GetPointer>(dlsym(library, "glXGetCurrentDisplay"));
    auto currentDrawable = reinterpret_cast<GetDrawable>(dlsym(library, "glXGetCurrentDrawable"));
    auto queryContext = reinterpret_cast<QueryContext>(dlsym(library, "glXQueryContext"));
    auto extensions = reinterpret_cast<QueryExtensions>(dlsym(library, "glXQueryExtensionsString"));
    auto procAddress = reinterpret_cast<GetProc>(dlsym(library, "glXGetProcAddressARB"));
    void* context = currentContext != nullptr ? currentContext() : nullptr;
    if (context == nullptr || currentDisplay == nullptr || currentDrawable == nullptr ||
        queryContext == nullptr || extensions == nullptr || procAddress == nullptr) {
        dlclose(library);
        return;
    }
    constexpr int kGlxScreen = 0x800C;
    int screen = 0;
    void* display = currentDisplay();
    queryContext(display, context, kGlxScreen, &screen);
    const char* names = extensions(display, screen);
    if (names != nullptr && std::strstr(names, "GLX_MESA_copy_sub_buffer") != nullptr) {
        copyPart_ = reinterpret_cast<CopyPart>(
            procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
        display_ = display;
        drawable_ = currentDrawable();
    }
    // SDL keeps the library open as long as the context lives.
    dlclose(library);
}

void SdlGlContext::showPart(const PixelRect& part, int height) {
    if (copyPart_ == nullptr) {
        swap();
        return;
    }
    // GLX counts rows from the bottom.
    copyPart_(display_, drawable_, part.x0, height - part.y1, part.x1 - part.x0, part.y1 - part.y0);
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
