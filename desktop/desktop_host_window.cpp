#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/frame_time_log.h"
#include "engine/picture_disk_cache.h"
#include "engine/sdl/sdl_window.h"
#include "engine/view.h"

namespace klondike::desktop {

namespace {

using Clock = std::chrono::steady_clock;

// A wait at least this long (seconds) means that nothing on screen moves.
constexpr double kStill = 0.25;

engine::WindowDrawing windowDrawing(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Gpu:
            return engine::WindowDrawing::Gpu;
        case RendererChoice::Software:
            return engine::WindowDrawing::Software;
        case RendererChoice::Default:
            break;
    }
    return engine::WindowDrawing::Automatic;
}

double secondsOf(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

// The windowed frame loop: the session says how long to wait for input and when and by how much
// to step the clock, and draws a frame only when something on screen changed. With --frame-times
// every frame after the first is timed and the times are printed at the end.
int DesktopHost::runWindow() {
    if (!lockStore()) {
        return 1;
    }
    const engine::Size frame = context().view()->getFrameSize();
    const std::string cacheDir = context().config().cacheDir;
    // The fonts load while the window opens: both take a while. The faces found are kept in
    // the cache, so that later starts need not read the font configuration at all.
    fonts_.setCacheFile(cacheDir + "/fonts");
    std::thread fonts([this] { fonts_.prepare(); });
    engine::SdlWindow window({"Klondike", KLONDIKE_APP_ID}, static_cast<int>(frame.width),
                             static_cast<int>(frame.height), fonts_,
                             windowDrawing(options_.renderer));
    fonts.join();
    if (!window.isOpen()) {
        std::fprintf(messages_, "klondike: cannot open a window: %s\n", window.error().c_str());
        return 1;
    }
    // The --set values are written once the first frame is on screen: the store syncs its
    // file to disk, which can take longer than drawing the frame.
    if (!start(true)) {
        return 1;
    }
    engine::PictureDiskCache pictures(cacheDir + "/pictures");
    window.pictures().setDiskCache(&pictures);
    engine::HostSession& session = *session_;
    session.setSurface(&window);
    session.draw();
    reportFirstFrame();
    if (!flushSettings()) {
        session.setSurface(nullptr);
        return 1;
    }
    if (!iconFile_.empty()) {
        window.setIcon(iconFile_);
    }

    std::vector<engine::HostEvent> events;
    FrameTimeLog frameTimes;
    session.restartPace(secondsOf(Clock::now()));
    while (session.running()) {
        events.clear();
        const double timeout = session.waitTimeout(secondsOf(Clock::now()));
        if (timeout < 0.0 || timeout >= kStill) {
            // Nothing moves: the pictures' pages need not stay in memory while it sits still.
            window.pictures().letGoOfPages();
        }
        window.waitEvents(timeout, events);
        // The clock first, so that input arriving now starts its actions in the next frame.
        const Clock::time_point now = Clock::now();
        const bool stepping = session.advance(secondsOf(now)) > 0.0;
        for (const engine::HostEvent& event : events) {
            session.handle(event);
        }
        const Clock::time_point updated = Clock::now();
        const bool drawing = session.drawIfDue();
        if (options_.frameTimes && (stepping || drawing || !events.empty())) {
            frameTimes.add(now, updated, drawing ? Clock::now() : updated,
                           drawing ? window.drawCalls() : 0);
        }
    }
    if (options_.frameTimes) {
        frameTimes.print(stdout);
    }
    session.setSurface(nullptr);
    session.quit();
    return 0;
}

}  // namespace klondike::desktop
