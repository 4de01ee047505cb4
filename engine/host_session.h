#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/background_work.h"
#include "engine/context.h"
#include "engine/font_backend.h"
#include "engine/frame_pacer.h"
#include "engine/geometry.h"
#include "engine/host_event.h"
#include "engine/host_surface.h"
#include "engine/platform.h"

namespace engine {

// What a host hands its session: the device it runs on and the back ends it plugs in.
struct HostSetup {
    std::string assetRoot;  // folder the pack's file names are relative to ("": working folder)
    std::string storeDir;   // folder of the settings store ("": kept in memory only)
    std::string cacheDir;   // folder of what may be kept between runs and lost ("": nothing kept)
    Platform platform = Platform::Other;  // the device family
    Language language = Language::English;
    // How the game's background work runs (the default repeats exactly on a virtual clock).
    BackgroundWork background = BackgroundWork::Lockstep;
    std::optional<uint64_t> seed;  // the random source's seed (none: the system's random numbers)
    Size frameSize;  // the surface in pixels, the frame laid out on it (0 x 0: no view yet)
    std::string viewName = "engine";  // the name of the view made for frameSize
    FontBackend* fonts = nullptr;     // text measurement, kept alive by the host (null: estimates)
    std::unique_ptr<Audio> audio;     // music and effects (null: the context's recording audio)
    FILE* logEcho = nullptr;          // where the debug log is echoed as written (null: nowhere)
    // The host's clock in seconds (any origin), read when the pace starts and starts again;
    // null: the steady clock.
    std::function<double()> clock;
    // How early (seconds) a real-time step may come: for hosts called back at the display's rate.
    double frameSlack = 0.0;
};

// The one way into a running game: made from what the host hands it, it owns the engine context,
// launches the application, takes the host's events and says, frame by frame, when the clock
// steps and when a frame is drawn. A host keeps only what is its own: turning its platform's
// input into host events, its surface, and its loop or callbacks. Times are seconds on the
// host's clock.
class HostSession {
  public:
    explicit HostSession(HostSetup setup);
    // The application goes first, then the store is written (once launched) and the context.
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The engine context the session made (current while the session lives).
    Context& context() { return *context_; }
    // Where frames are drawn (kept alive by the host; null: nowhere, as in a script run).
    void setSurface(HostSurface* surface) { surface_ = surface; }

    // Launches the application, which the session then owns; false when it did not start.
    bool launch(std::unique_ptr<Application> application);
    // Launches an application that the caller keeps (the phone's start hook holds its own).
    bool launch(Application& application);
    // An application was launched (whether or not it started).
    bool launched() const { return application_ != nullptr; }
    // The application launched and started.
    bool started() const { return started_; }
    // The application launched, null before.
    Application* application() const { return application_; }

    // Hands over one event: input to the engine's events (a test that starts its scene by hand
    // has no application), background and foreground to the application and the pace, a resize
    // to the view, the surface and the application. An application that did not start is told
    // nothing. On a host's clock (once advance has paced a frame) input that comes while the
    // game waits for a schedule first steps the time waited through.
    void handle(const HostEvent& event);
    // Neither the host nor the game has asked to stop.
    bool running() const { return !quitAsked_ && !context_->stage().hasEnded(); }

    // Seconds the host may wait for input at now before the next frame (negative: until input
    // comes). What it sees of the surface's pictures holds for the frame that follows.
    double waitTimeout(double now);
    // Steps the clock by what the pace gives at now; the seconds stepped (0: none).
    double advance(double now);
    // Steps the clock by dt seconds whatever the time (a virtual clock: scripts and tests).
    void step(double dt);
    // Draws a frame when something on screen changed, the surface asked for it or a picture may
    // have come in (never in the background); true when it drew.
    bool drawIfDue();
    // Draws a frame now, whatever changed.
    void draw();
    // One display callback's frame at now: advance, then drawIfDue; true when it drew.
    bool frame(double now);
    // Starts the pace afresh at now (the time before it does not count).
    void restartPace(double now) { pacer_.restart(now); }

    // The host ends the process next: the application is told (once started), the store
    // written and on disk.
    void quit();

  private:
    FramePacer::Inputs pace() const;
    double now() const { return clock_(); }

    std::function<double()> clock_;
    std::unique_ptr<Context> context_;
    std::unique_ptr<Application> owned_;  // destroyed before the context
    Application* application_ = nullptr;
    HostSurface* surface_ = nullptr;
    FramePacer pacer_;
    bool started_ = false;        // the application's launch succeeded
    bool redraw_ = false;         // the surface asked for a whole frame
    bool quitAsked_ = false;      // a quit event came
    bool paced_ = false;          // advance has stepped on the host's clock (not a virtual one)
    bool preparingSeen_ = false;  // the surface was preparing pictures at the wait before a frame
    bool preparingSampled_ = false;
};

}  // namespace engine
