#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "engine/host_session.h"
#include "script/script_runner.h"
#include "web/canvas_fonts.h"
#include "web/page.h"
#include "web/store_mirror.h"
#include "web/webgl_surface.h"

namespace klondike::web {

// The browser stand-in for the phone and its host application: hands the host session the
// page's device (an Android-like profile of the canvas's size in device pixels, the language of
// the browser, the store in localStorage, the packaged asset pack) and runs its frames from the
// page's animation-frame callback. The page hands over touches in canvas pixels, the back key,
// going hidden and visible, and resizes; script lines (the desktop script mode's) come from the
// page too.
class WebHost {
  public:
    explicit WebHost(const PageDevice& device);
    ~WebHost();

    // Starts the application; false when it did not start.
    bool start();
    // One animation frame at the page's time nowMs (milliseconds): steps the clock as the pace
    // says, draws what changed.
    void animationFrame(double nowMs);

    // A touch phase (0 began, 1 moved, 2 ended, 3 cancelled) at the canvas pixel x, y.
    void touch(int phase, float x, float y);
    // The mouse wheel turned over the canvas pixel x, y: the content goes on by that many canvas
    // pixels (positive: down the page).
    void wheel(float x, float y, float pixels);
    // The back key went down (pressed) or up.
    void back(bool pressed);
    // A key pressed with its modifiers, named as the keyboard shortcuts name keys ("Ctrl+Z",
    // "F1"): true when it is a shortcut, whose key stroke the game gets unless the key is held
    // down and repeating.
    bool key(const std::string& keys, bool repeated);
    // True while the back key closes a screen or menu of the game (the page's Back is then the
    // game's back key).
    bool backClosesSomething() const;
    // The page was hidden or shown again.
    void visible(bool shown);
    // The canvas is now width x height device pixels.
    void resize(int width, int height);
    // The part of the pack fetched after the first frame is in the page's files (or will never
    // be: the page gave up fetching it).
    void laterDone();
    // Runs one script line; what it printed (a JSON line for tree and dump), or
    // {"error": message}.
    std::string script(const std::string& line);
    // The canvas pixel of the design point x, y (origin bottom left) as "[x, y]", for a driver
    // that touches what a script names.
    std::string pixelOf(float x, float y) const;

    // The folders of the packaged asset pack and of the store in the page's file system.
    static constexpr const char* kAssetRoot = "/pack";
    static constexpr const char* kStoreDir = "/store";

  private:
    // With the test clock each input is followed by one frame, as a script's line is.
    void afterInput();
    // Mirrors the store into localStorage and writes the new host calls to the console.
    void endFrame();

    PageDevice device_;
    CanvasFonts fonts_;
    StoreMirror mirror_;
    std::unique_ptr<engine::HostSession> session_;
    std::unique_ptr<WebglSurface> surface_;
    std::ostringstream scriptOut_;
    std::unique_ptr<script::ScriptRunner> runner_;
    bool started_ = false;
    size_t hostCallsLogged_ = 0;
    bool backClosed_ = false;  // what the page was last told of backClosesSomething()
};

}  // namespace klondike::web
