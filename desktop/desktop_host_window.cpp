#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/frame_time_log.h"
#include "engine/sdl/picture_disk_cache.h"
#include "engine/sdl/sdl_window.h"
#include "engine/stage.h"
#include "engine/view.h"

namespace klondike::desktop {

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

Clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

// The windowed frame loop. While something moves it steps the clock by the frame interval once
// per interval; otherwise it sleeps until the next due schedule or the next input, and then
// steps by the time that passed. A frame is drawn only when something on screen changed.
// In the background nothing advances and nothing is drawn. With --frame-times every frame after
// the first is timed and the times are printed at the end.
int DesktopHost::runWindow() {
    engine::View& view = *context_->view();
    const engine::Size frame = view.getFrameSize();
    // The fonts load while the window opens: both take a while. The faces found are kept in
    // the cache, so that later starts need not read the font configuration at all.
    fonts_.setCacheFile(defaultCacheDir() + "/fonts");
    std::thread fonts([this] { fonts_.prepare(); });
    engine::SdlWindow window("Klondike", static_cast<int>(frame.width),
                             static_cast<int>(frame.height), fonts_);
    fonts.join();
    if (!window.isOpen()) {
        std::fprintf(stderr, "klondike: cannot open a window: %s\n", window.error().c_str());
        return 1;
    }
    // The --set values are written once the first frame is on screen: the store syncs its
    // file to disk, which can take longer than drawing the frame.
    if (!start(true)) {
        return 1;
    }
    engine::PictureDiskCache pictures(defaultCacheDir() + "/pictures");
    window.renderer().setDiskCache(&pictures);
    engine::Stage& stage = context_->stage();
    window.present(stage);
    context_->clearScreenDirty();
    reportFirstFrame();
    if (!flushSettings()) {
        return 1;
    }

    std::vector<engine::WindowEvent> events;
    FrameTimeLog frameTimes;
    Clock::time_point lastStep = Clock::now();
    bool redraw = false;
    bool running = true;
    while (running && !stage.hasEnded()) {
        const double interval = view.getAnimationInterval();
        const double due = stage.nextDueIn();
        const bool moving = due <= 0.0;
        double timeout = -1.0;  // wait for input
        if (!stage.isPaused() && due < 1e30) {
            timeout = std::max(0.0, std::max(due, moving ? interval : 0.0) -
                                        secondsBetween(lastStep, Clock::now()));
        }
        // A picture made on a helper thread is shown in the frame after it is done.
        const bool preparing = window.renderer().isPreparingPictures();
        if (preparing && !stage.isPaused() && (timeout < 0.0 || timeout > interval)) {
            timeout = interval;
        }
        events.clear();
        window.waitEvents(timeout, events);

        // The clock first, so that input arriving now starts its actions in the next frame.
        const Clock::time_point now = Clock::now();
        const double elapsed = secondsBetween(lastStep, now);
        const bool stepping = !stage.isPaused() && (moving ? elapsed >= interval : elapsed >= due);
        if (stepping) {
            if (moving) {
                stage.step(static_cast<float>(interval));
                // Keeps the pace of the interval; after a stall it starts afresh.
                lastStep = elapsed < 2 * interval ? lastStep + toDuration(interval) : now;
            } else {
                stage.step(static_cast<float>(elapsed));
                lastStep = now;
            }
        }

        engine::Events& input = context_->events();
        for (const engine::WindowEvent& event : events) {
            switch (event.kind) {
                case engine::WindowEvent::Kind::TouchBegan:
                    input.touchBegan(event.framePixel);
                    break;
                case engine::WindowEvent::Kind::TouchMoved:
                    input.touchMoved(event.framePixel);
                    break;
                case engine::WindowEvent::Kind::TouchEnded:
                    input.touchEnded(event.framePixel);
                    break;
                case engine::WindowEvent::Kind::BackPressed:
                    input.keyPressed(engine::KeyCode::Back);
                    break;
                case engine::WindowEvent::Kind::BackReleased:
                    input.keyReleased(engine::KeyCode::Back);
                    break;
                case engine::WindowEvent::Kind::Background:
                    app_->enterBackground();
                    // A phone may end a process in the background without a word.
                    context_->store().finishWrites();
                    break;
                case engine::WindowEvent::Kind::Foreground:
                    app_->enterForeground();
                    lastStep = Clock::now();  // the time away does not count
                    redraw = true;
                    break;
                case engine::WindowEvent::Kind::Redraw:
                    redraw = true;
                    break;
                case engine::WindowEvent::Kind::Quit:
                    running = false;
                    break;
            }
        }
        const Clock::time_point updated = Clock::now();
        const bool drawing =
            running && !stage.isPaused() && (redraw || preparing || context_->isScreenDirty());
        if (drawing) {
            window.present(stage, redraw);
            context_->clearScreenDirty();
            redraw = false;
        }
        if (options_.frameTimes && (stepping || drawing || !events.empty())) {
            frameTimes.add(now, updated, drawing ? Clock::now() : updated);
        }
    }
    if (options_.frameTimes) {
        frameTimes.print(stdout);
    }
    context_->store().flush();
    context_->store().finishWrites();
    return 0;
}

}  // namespace klondike::desktop
