#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/frame_time_log.h"
#include "engine/frame_pacer.h"
#include "engine/picture_disk_cache.h"
#include "engine/sdl/sdl_window.h"
#include "engine/stage.h"
#include "engine/view.h"

namespace klondike::desktop {

namespace {

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

// The windowed frame loop: the pacer says how long to wait for input and when and by how much to
// step the clock. A frame is drawn only when something on screen changed. In the background
// nothing advances and nothing is drawn. With --frame-times every frame after
// the first is timed and the times are printed at the end.
int DesktopHost::runWindow() {
    if (!lockStore()) {
        return 1;
    }
    engine::View& view = *context_->view();
    const engine::Size frame = view.getFrameSize();
    // The fonts load while the window opens: both take a while. The faces found are kept in
    // the cache, so that later starts need not read the font configuration at all.
    fonts_.setCacheFile(defaultCacheDir() + "/fonts");
    std::thread fonts([this] { fonts_.prepare(); });
    engine::SdlWindow window(
        "Klondike", static_cast<int>(frame.width), static_cast<int>(frame.height), fonts_,
        options_.renderer == RendererChoice::Software ? engine::WindowDrawing::Software
                                                      : engine::WindowDrawing::Gpu);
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
    engine::PictureDiskCache pictures(defaultCacheDir() + "/pictures");
    window.pictures().setDiskCache(&pictures);
    engine::Stage& stage = context_->stage();
    window.present(stage);
    context_->clearScreenDirty();
    reportFirstFrame();
    if (!flushSettings()) {
        return 1;
    }

    std::vector<engine::WindowEvent> events;
    FrameTimeLog frameTimes;
    engine::FramePacer pacer(secondsOf(Clock::now()));
    bool redraw = false;
    bool running = true;
    while (running && !stage.hasEnded()) {
        engine::FramePacer::Inputs pace;
        pace.interval = view.getAnimationInterval();
        pace.due = stage.nextDueIn();
        pace.paused = stage.isPaused();
        pace.preparing = window.pictures().isPreparing();
        events.clear();
        window.waitEvents(pacer.waitTimeout(pace, secondsOf(Clock::now())), events);

        // The clock first, so that input arriving now starts its actions in the next frame.
        const Clock::time_point now = Clock::now();
        const double dt = pacer.step(pace, secondsOf(now));
        const bool stepping = dt > 0.0;
        if (stepping) {
            stage.step(static_cast<float>(dt));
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
                case engine::WindowEvent::Kind::Shortcut:
                    input.keyPressed(event.key);
                    input.keyReleased(event.key);
                    break;
                case engine::WindowEvent::Kind::Background:
                    app_->enterBackground();
                    // A phone may end a process in the background without a word.
                    context_->store().finishWrites();
                    break;
                case engine::WindowEvent::Kind::Foreground:
                    app_->enterForeground();
                    pacer.restart(secondsOf(Clock::now()));
                    redraw = true;
                    break;
                case engine::WindowEvent::Kind::Redraw:
                    redraw = true;
                    break;
                case engine::WindowEvent::Kind::Resized:
                    view.setSurfaceSize(event.framePixel.x, event.framePixel.y);
                    app_->surfaceChanged();
                    redraw = true;
                    break;
                case engine::WindowEvent::Kind::Quit:
                    running = false;
                    break;
            }
        }
        const Clock::time_point updated = Clock::now();
        pace.paused = stage.isPaused();
        const bool drawing =
            running && engine::FramePacer::shouldDraw(pace, redraw, context_->isScreenDirty());
        if (drawing) {
            window.present(stage, redraw);
            context_->clearScreenDirty();
            redraw = false;
        }
        if (options_.frameTimes && (stepping || drawing || !events.empty())) {
            frameTimes.add(now, updated, drawing ? Clock::now() : updated,
                           drawing ? window.drawCalls() : 0);
        }
    }
    if (options_.frameTimes) {
        frameTimes.print(stdout);
    }
    app_->willQuit();
    context_->store().flush();
    context_->store().finishWrites();
    return 0;
}

}  // namespace klondike::desktop
