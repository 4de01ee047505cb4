#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/decoded_picture_store.h"
#include "engine/geometry.h"
#include "engine/host_event.h"
#include "engine/host_surface.h"
#include "engine/sdl/label_cache.h"
#include "engine/software/software_renderer.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class FontLibrary;
class GlesRenderer;
class SdlGlContext;
class Stage;

// How a window draws its frames.
enum class WindowDrawing {
    Automatic,  // the GPU, unless its GL is a software rasteriser (then as Software)
    Gpu,        // OpenGL ES 2.0, falling back to software when no context can be made
    Software,   // the software renderer into the window surface
};

// How the desktop knows the window: its title, and the application id that its desktop entry is
// named after and gives as StartupWMClass (the X11 window class, the Wayland app id), so that a
// shell shows the entry's name and icon for it ("" leaves SDL's default).
struct WindowIdentity {
    std::string title;
    std::string appId;
};

// A resizable desktop window that shows a frame of frameWidth x frameHeight pixels scaled to
// fit, keeping its aspect ratio (black bars), at the window's resolution: drawn by the GPU
// renderer in an OpenGL ES 2.0 context, or by the software renderer straight into the window
// surface.
class SdlWindow : public HostSurface {
  public:
    SdlWindow(const WindowIdentity& identity, int frameWidth, int frameHeight, FontLibrary& fonts,
              WindowDrawing drawing = WindowDrawing::Software);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False when no window could be opened; error() says why.
    bool isOpen() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    // Shows the picture of a PNG file as the window's icon (_NET_WM_ICON under X11); false, with
    // a log line, when it cannot be read. Decoding needs SDL2_image: a host sets it after the
    // first frame.
    bool setIcon(const std::string& pngFile);

    // Waits up to timeoutSeconds (negative: until something happens) and appends what happened:
    // the left button as the touch (a press on the black bars is none), Escape, Backspace and
    // the system back key as the back key, a keyboard shortcut (key_shortcuts.h) as a key stroke
    // of its command, minimised and shown again as background and
    // foreground, exposed and resized as a redraw, closed as quit.
    void waitEvents(double timeoutSeconds, std::vector<HostEvent>& out);
    // Draws what the stage shows and puts it on the screen: only what changed since the last
    // frame (where the GPU's back buffer keeps its pixels, or in software), or everything when
    // whole is set (after an expose or a resize).
    void present(Stage& stage, bool whole = false) override;
    // Pictures are being decoded on helper threads.
    bool isPreparing() const override;

    // The GPU draws the frames (false: the software renderer does).
    bool drawsOnGpu() const { return gles_ != nullptr; }
    // The GPU renderer's draw calls in the last frame (0 in software).
    int drawCalls() const;
    // The pictures the window's renderer draws from.
    DecodedPictureStore& pictures() { return pictures_; }
    // The software renderer (which draws only when drawsOnGpu() is false).
    SoftwareRenderer& renderer() { return renderer_; }
    // Frame pixels per window pixel and the frame's place in the window.
    float frameScale() const { return scale_; }
    Vec2 frameOffset() const { return offset_; }

  private:
    // The fresh window surface cleared chunk by chunk (next: where the next chunk starts).
    struct Clearing {
        unsigned char* bytes = nullptr;
        size_t size = 0;
        std::atomic<size_t> next{0};
        void work();  // clears chunks until none is left
    };
    // Starts clearing the surface on helper threads; finishClearing() clears what is left and
    // waits for them (before anything else touches the surface).
    void startClearing(SDL_Surface* surface);
    void finishClearing();
    // Opens the window with a GLES 2 context and the GPU renderer; false when refused or, with
    // Automatic, when GL is a software rasteriser (the window is closed again and error_ says
    // why, or is empty after a software rasteriser).
    bool openGpu(const std::string& title, int w, int h, WindowDrawing drawing);
    void presentGpu(Stage& stage, bool whole);
    void fitFrame();
    void translate(const void* sdlEvent, std::vector<HostEvent>& out);
    Vec2 toFrame(int x, int y) const;

    int frameWidth_;
    int frameHeight_;
    float opened_ = 1.0f;  // window pixels per frame pixel when the window opened
    SDL_Window* window_ = nullptr;
    // What either renderer draws from.
    DecodedPictureStore pictures_;
    LabelCache labels_;
    SoftwareRenderer renderer_;
    // The GPU path: the context and its renderer.
    std::unique_ptr<SdlGlContext> gl_;
    std::unique_ptr<GlesRenderer> gles_;
    // The drawable changed size since the last frame shown: the next one is drawn and swapped
    // whole, since the driver's back buffer keeps its old size until a swap and a part copied
    // from it at the new size reaches past its edge (an X error that ends the program).
    bool resizedSinceShown_ = false;
    std::vector<uint32_t> buffer_;  // used when the window surface is not RGB888
    std::unique_ptr<Clearing> clearing_;
    std::vector<std::thread> clearers_;
    float scale_ = 1.0f;
    Vec2 offset_;
    bool pressed_ = false;
    bool minimised_ = false;
    std::string error_;
};

}  // namespace engine
