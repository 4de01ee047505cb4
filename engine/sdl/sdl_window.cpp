#include "engine/sdl/sdl_window.h"

#include <SDL.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/gl_renderer_name.h"
#include "engine/gles/gles_renderer.h"
#include "engine/key_shortcuts.h"
#include "engine/log.h"
#include "engine/sdl/gl_renderer_probe.h"
#include "engine/sdl/image_library.h"
#include "engine/sdl/sdl_gl_context.h"
#include "engine/sdl/sdl_picture_decoder.h"
#include "engine/stage.h"

namespace engine {

namespace {

// Share of the usable screen the window may take at first.
constexpr float kScreenShareX = 0.95f;
constexpr float kScreenShareY = 0.92f;
// Frame pixels that one notch of the mouse wheel scrolls, about what a browser scrolls a page.
constexpr float kWheelNotch = 100.f;

// The window surface is memory shared with the X server, and every page of it costs a fault
// when first written: milliseconds for a tall window, which would fall in the first frame.
// It is cleared to the letterbox colour as soon as the window opens, in chunks taken by helper
// threads while the host goes on preparing the first frame; the first frame takes what is left
// (so that a busy machine, which starts the helpers late, costs no more than clearing alone).
constexpr int kClearHelpers = 2;
constexpr size_t kClearChunk = 256 * 1024;

// Shared by key down and key up, so that both report the same set of keys.
bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// The shortcut a key pressed with its modifiers gives, named as the shortcut table names keys
// ("Ctrl+Z"); null for none. Shift is ignored; with Alt or the logo key held, no shortcut.
const KeyShortcut* shortcutOf(const SDL_Keysym& key) {
    if ((key.mod & (KMOD_ALT | KMOD_GUI)) != 0) {
        return nullptr;
    }
    std::string keys = (key.mod & KMOD_CTRL) != 0 ? "Ctrl+" : "";
    keys += SDL_GetKeyName(key.sym);
    return findKeyShortcut(keys);
}

// The longest wait for the helper that tells the GL renderer, seconds: a driver takes well under
// one to make a context.
constexpr double kProbeSeconds = 3.0;

void logSoftwareRasteriser(const std::string& glRenderer) {
    log("OpenGL is a software rasteriser here (%s): the window draws with the software renderer, "
        "quicker and lighter on the CPU (--renderer gles keeps OpenGL)",
        glRenderer.c_str());
}

// Why no display could be used: the ones the environment names could not be reached, or it
// names none.
std::string noDisplayReason() {
    std::vector<std::string> named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(variable);
        if (value != nullptr && *value != '\0') {
            named.push_back(std::string(variable) + "=" + value);
        }
    }
    if (named.empty()) {
        return "there is no display to show it on";
    }
    if (named.size() == 1) {
        return "the display at " + named[0] + " cannot be reached";
    }
    return "the displays at " + named[0] + " and " + named[1] + " cannot be reached";
}

}  // namespace

SdlWindow::SdlWindow(const WindowIdentity& identity, int frameWidth, int frameHeight,
                     FontLibrary& fonts, WindowDrawing drawing)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      pictures_(SdlPictureDecoder::get()),
      labels_(fonts),
      renderer_(pictures_, labels_) {
    const std::string& title = identity.title;
    if (!identity.appId.empty()) {
        // SDL reads these when it makes the window; a value the user set is kept.
        setenv("SDL_VIDEO_X11_WMCLASS", identity.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", identity.appId.c_str(), 0);
    }
    if (drawing == WindowDrawing::Software) {
        // The window surface should be the system's plain shared image, not a texture of an
        // OpenGL renderer (which would load a GL driver for nothing).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // Without a display SDL falls back on drivers that show nothing: a game in such a window
    // would run unseen until killed. They are used only when asked for by name.
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        (asked == nullptr || std::string(asked).find(driver) == std::string::npos)) {
        error_ = noDisplayReason() + " (SDL fell back on its '" + driver +
                 "' video driver, which shows nothing); set DISPLAY or WAYLAND_DISPLAY, play "
                 "headless with --script, or ask for the driver with SDL_VIDEODRIVER=" +
                 driver;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    if (drawing == WindowDrawing::Automatic) {
        // Asked of a helper process, so that a window that then draws in software has loaded no
        // GL driver; without an answer the context made below is asked instead.
        const std::optional<std::string> glRenderer = GlRendererProbe::ask(kProbeSeconds);
        if (glRenderer && namesSoftwareRasteriser(*glRenderer)) {
            logSoftwareRasteriser(*glRenderer);
            drawing = WindowDrawing::Software;
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        }
    }
    float fit = 1.0f;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        fit = std::min(
            {1.0f, usable.w * kScreenShareX / frameWidth, usable.h * kScreenShareY / frameHeight});
    }
    int w = std::max(1, static_cast<int>(std::lround(frameWidth * fit)));
    int h = std::max(1, static_cast<int>(std::lround(frameHeight * fit)));
    if (drawing != WindowDrawing::Software && !openGpu(title, w, h, drawing)) {
        if (!error_.empty()) {
            log("no OpenGL ES 2.0 context (%s): the window draws in software", error_.c_str());
        }
        error_.clear();
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    if (window_ == nullptr) {
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, SDL_WINDOW_RESIZABLE);
    }
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    opened_ = fit;
    SDL_SetWindowMinimumSize(window_, 64, 64);
    renderer_.setIncremental(true);
    pictures().setBackground(true);
    fitFrame();
    if (gles_ == nullptr) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            startClearing(surface);
        }
    }
}

bool SdlWindow::openGpu(const std::string& title, int w, int h, WindowDrawing drawing) {
    SdlGlContext::requestGles2();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
        error_ = SDL_GetError();
        return false;
    }
    gl_ = std::make_unique<SdlGlContext>(window_);
    if (gl_->isOpen() && drawing == WindowDrawing::Automatic &&
        namesSoftwareRasteriser(gl_->renderer())) {
        logSoftwareRasteriser(gl_->renderer());
    } else if (gl_->isOpen()) {
        gles_ = std::make_unique<GlesRenderer>(pictures_, labels_);
        if (gles_->prepare()) {
            log("the window draws with OpenGL ES: %s", gl_->description().c_str());
            gles_->setIncremental(gl_->showsParts());
            // The driver's threads clear the new back buffer (its pages touched for the first
            // time) while the game prepares its first frame.
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glFlush();
            return true;
        }
        error_ = gles_->error();
        gles_.reset();
    } else {
        error_ = gl_->error();
    }
    gl_.reset();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

int SdlWindow::drawCalls() const {
    return gles_ != nullptr ? gles_->lastDrawCalls() : 0;
}

bool SdlWindow::isPreparing() const {
    return pictures_.isPreparing();
}

// Run by the helpers and by finishClearing() at once. Each fetch_add hands out a different chunk,
// so no two threads write the same bytes. A surface of 4,000,000 bytes makes 16 chunks, the last
// of 67,840 bytes.
void SdlWindow::Clearing::work() {
    for (;;) {
        const size_t start = next.fetch_add(kClearChunk);
        if (start >= size) {
            return;
        }
        // Zero is black in every format SDL gives a window.
        std::memset(bytes + start, 0, std::min(kClearChunk, size - start));
    }
}

// The fields are filled in before the first thread starts, since the helpers read them without a
// lock. The size counts whole rows of pitch bytes, padding included.
void SdlWindow::startClearing(SDL_Surface* surface) {
    clearing_ = std::make_unique<Clearing>();
    clearing_->bytes = static_cast<unsigned char*>(surface->pixels);
    clearing_->size = static_cast<size_t>(surface->h) * static_cast<size_t>(surface->pitch);
    for (int i = 0; i < kClearHelpers; ++i) {
        clearers_.emplace_back([this] { clearing_->work(); });
    }
}

// Does nothing once the clearing is over, so it can be called before every use of the surface. The
// helpers must be joined before clearing_ is reset, because they still read it.
void SdlWindow::finishClearing() {
    if (clearing_ == nullptr) {
        return;
    }
    clearing_->work();
    for (std::thread& helper : clearers_) {
        helper.join();
    }
    clearers_.clear();
    clearing_.reset();
}

bool SdlWindow::setIcon(const std::string& pngFile) {
    const ImageLibrary* image = ImageLibrary::get();
    SDL_Surface* icon = image != nullptr ? image->load(pngFile.c_str()) : nullptr;
    if (icon == nullptr) {
        log("the window's icon %s cannot be read: %s", pngFile.c_str(),
            image != nullptr ? SDL_GetError() : "no SDL2_image");
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

SdlWindow::~SdlWindow() {
    finishClearing();
    gles_.reset();  // while its context is current
    gl_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlWindow::fitFrame() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    scale_ = std::min(static_cast<float>(w) / frameWidth_, static_cast<float>(h) / frameHeight_);
    offset_ = Vec2(std::round((w - frameWidth_ * scale_) * 0.5f),
                   std::round((h - frameHeight_ * scale_) * 0.5f));
    renderer_.setSurfaceTransform(scale_, offset_);
    if (gles_ != nullptr) {
        int dw = w, dh = h;
        gl_->drawableSize(dw, dh);
        resizedSinceShown_ = resizedSinceShown_ || dw != gles_->width() || dh != gles_->height();
        gles_->setTargetSize(dw, dh);
        gles_->setSurfaceTransform(scale_, offset_);
    }
}

// Inverse of the surface transform: with scale 0.4167 and offset 175, window x 400 is frame x 540.
// Points on the bars come out negative or beyond the frame size.
Vec2 SdlWindow::toFrame(int x, int y) const {
    return Vec2((x - offset_.x) / scale_, (y - offset_.y) / scale_);
}

void SdlWindow::translate(const void* sdlEvent, std::vector<HostEvent>& out) {
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_QUIT:
            out.push_back(HostEvent::of(HostEvent::Kind::Quit));
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT || pressed_) {
                break;
            }
            Vec2 p = toFrame(e.button.x, e.button.y);
            if (p.x < 0 || p.y < 0 || p.x >= frameWidth_ || p.y >= frameHeight_) {
                break;  // a press on the black bars is no touch
            }
            pressed_ = true;
            out.push_back(HostEvent::touch(HostEvent::Kind::TouchBegan, p));
            break;
        }
        case SDL_MOUSEMOTION:
            if (pressed_) {
                out.push_back(
                    HostEvent::touch(HostEvent::Kind::TouchMoved, toFrame(e.motion.x, e.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                out.push_back(
                    HostEvent::touch(HostEvent::Kind::TouchEnded, toFrame(e.button.x, e.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const int sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1 : -1;
            out.push_back(HostEvent::wheel(toFrame(x, y),
                                           static_cast<float>(sign * e.wheel.y) * kWheelNotch));
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat != 0) {
                break;
            }
            if (isBackKey(e.key.keysym.sym)) {
                out.push_back(HostEvent::of(HostEvent::Kind::BackPressed));
            } else if (const KeyShortcut* shortcut = shortcutOf(e.key.keysym)) {
                out.push_back(HostEvent::keyStroke(shortcut->code));
            }
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) {
                out.push_back(HostEvent::of(HostEvent::Kind::BackReleased));
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!minimised_) {
                        minimised_ = true;
                        out.push_back(HostEvent::of(HostEvent::Kind::Background));
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimised_) {
                        minimised_ = false;
                        out.push_back(HostEvent::of(HostEvent::Kind::Foreground));
                    }
                    out.push_back(HostEvent::of(HostEvent::Kind::Redraw));
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The frame takes the window's new shape at the density it opened with,
                    // as a phone's screen does when it turns.
                    const int w =
                        std::max(1, static_cast<int>(std::lround(e.window.data1 / opened_)));
                    const int h =
                        std::max(1, static_cast<int>(std::lround(e.window.data2 / opened_)));
                    const bool reshaped = w != frameWidth_ || h != frameHeight_;
                    frameWidth_ = w;
                    frameHeight_ = h;
                    fitFrame();
                    if (reshaped) {
                        out.push_back(
                            HostEvent::resize(Size(static_cast<float>(w), static_cast<float>(h))));
                    }
                    out.push_back(HostEvent::of(HostEvent::Kind::Redraw));
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                    out.push_back(HostEvent::of(HostEvent::Kind::Redraw));
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlWindow::waitEvents(double timeoutSeconds, std::vector<HostEvent>& out) {
    finishClearing();  // an event may replace the surface
    SDL_Event e;
    int got = 0;
    if (timeoutSeconds < 0) {
        got = SDL_WaitEvent(&e);
    } else {
        int ms = static_cast<int>(std::ceil(timeoutSeconds * 1000.0));
        got = ms <= 0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, ms);
    }
    while (got != 0) {
        translate(&e, out);
        got = SDL_PollEvent(&e);
    }
}

void SdlWindow::presentGpu(Stage& stage, bool whole) {
    const bool resized = resizedSinceShown_;
    if (whole || resized) {
        gles_->invalidate();
    }
    stage.draw(*gles_);
    const PixelRect& damage = gles_->lastDamage();
    if (damage.empty()) {
        return;
    }
    resizedSinceShown_ = false;
    if (gl_->showsParts() && !resized) {
        gl_->showPart(damage, gles_->height());
    } else {
        gl_->swap();  // the frame was drawn whole
    }
}

void SdlWindow::present(Stage& stage, bool whole) {
    if (gles_ != nullptr) {
        presentGpu(stage, whole);
        return;
    }
    finishClearing();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    if (whole) {
        renderer_.invalidate();
    }
    bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 && SDL_MUSTLOCK(surface) == 0;
    if (direct) {
        renderer_.setTarget(static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                            surface->pitch / static_cast<int>(sizeof(uint32_t)));
        stage.draw(renderer_);
    } else {
        buffer_.resize(static_cast<size_t>(surface->w) * surface->h);
        renderer_.setTarget(buffer_.data(), surface->w, surface->h, surface->w);
        stage.draw(renderer_);
    }
    const PixelRect& damage = renderer_.lastDamage();
    if (damage.empty()) {
        return;
    }
    SDL_Rect rect{damage.x0, damage.y0, damage.x1 - damage.x0, damage.y1 - damage.y0};
    if (!direct) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
            buffer_.data(), surface->w, surface->h, 32,
            surface->w * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
        if (view != nullptr) {
            SDL_Rect target = rect;
            SDL_BlitSurface(view, &rect, surface, &target);
            SDL_FreeSurface(view);
        }
    }
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

}  // namespace engine
