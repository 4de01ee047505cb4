#include "web/web_host.h"

#include <emscripten.h>

#include <cstdio>

#include <nlohmann/json.hpp>
#include "desktop/script_command.h"
#include "engine/store_writer.h"
#include "engine/view.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"
#include "web/web_audio.h"

namespace klondike::web {

namespace {

// An animation frame may come a little before the frame interval is over: the display's rate
// and the interval differ by a hair.
constexpr double kFrameSlack = 0.004;

constexpr float kFrame = static_cast<float>(desktop::ScriptRunner::kFrame);

// clang-format off
EM_JS(void, pageFirstFrame, (), { Module.klondikePage.firstFrame(); });
// clang-format on

std::string errorJson(const std::string& message) {
    nlohmann::ordered_json out;
    out["error"] = message;
    return out.dump();
}

}  // namespace

WebHost::WebHost(const PageDevice& device)
    : device_(device), mirror_(kStoreDir), pacer_(pageMilliseconds() / 1000.0, kFrameSlack) {
    // A page has no threads without special headers: the store writes inside its flush.
    engine::StoreWriter::shared().setWritesAtOnce(true);
    mirror_.restore();
    engine::Context::Config config;
    config.assetRoot = kAssetRoot;
    config.storeDir = kStoreDir;
    config.platform = engine::Platform::Android;
    config.language = device.japanese ? engine::Language::Japanese : engine::Language::English;
    context_ = std::make_unique<engine::Context>(config);
    context_->log().setEcho(stdout);  // the console
    if (device.seed >= 0) {
        context_->random().seed(static_cast<uint64_t>(device.seed));
    }
    context_->setFontBackend(&fonts_);
    context_->setAudio(std::make_unique<WebAudio>(kAssetRoot));
    context_->setView(std::make_unique<engine::View>(
        "Klondike", engine::Size(static_cast<float>(device.frameWidth),
                                 static_cast<float>(device.frameHeight))));
}

WebHost::~WebHost() {
    runner_.reset();
    app_.reset();
    if (context_) {
        context_->store().flush();
        mirror_.save();
    }
}

bool WebHost::start() {
    surface_ = std::make_unique<WebglSurface>("#canvas", device_.frameWidth, device_.frameHeight);
    if (!surface_->isOpen()) {
        consoleLog("klondike: the browser gave no WebGL context");
        return false;
    }
    app_ = createGameApp();
    if (!app_->launch()) {
        consoleLog("klondike: the application did not start");
        return false;
    }
    // A script's shot draws the frame on the page, where the page's screenshot takes it.
    runner_ =
        std::make_unique<desktop::ScriptRunner>(*context_, scriptOut_, [this](const std::string&) {
            draw();
            return true;
        });
    started_ = true;
    endFrame();
    return true;
}

void WebHost::animationFrame(double nowMs) {
    if (!started_) {
        return;
    }
    engine::Stage& stage = context_->stage();
    engine::FramePacer::Inputs pace;
    pace.interval = context_->view()->getAnimationInterval();
    pace.due = stage.nextDueIn();
    pace.paused = stage.isPaused();
    const double began = pageMilliseconds();
    bool stepped = false;
    if (!device_.testClock) {
        const double dt = pacer_.step(pace, nowMs / 1000.0);
        if (dt > 0.0) {
            stage.step(static_cast<float>(dt));
            stepped = true;
        }
    }
    const double updated = pageMilliseconds();
    pace.paused = stage.isPaused();
    const bool drawing = engine::FramePacer::shouldDraw(pace, redraw_, context_->isScreenDirty());
    if (drawing) {
        draw();
    }
    endFrame();
    if (device_.frameTimes && (stepped || drawing)) {
        recordFrameTimes(began, updated - began, pageMilliseconds() - updated);
    }
}

void WebHost::draw() {
    if (!surface_->present(context_->stage()) && !drawFailed_) {
        drawFailed_ = true;
        consoleLog("klondike: the GPU renderer cannot draw: " + surface_->error());
    }
    context_->clearScreenDirty();
    redraw_ = false;
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        pageFirstFrame();
    }
}

void WebHost::endFrame() {
    mirror_.save();
    const std::vector<std::string>& calls = context_->hostCalls().calls();
    if (calls.size() < hostCallsLogged_) {
        hostCallsLogged_ = 0;  // a dump took them
    }
    for (; hostCallsLogged_ < calls.size(); ++hostCallsLogged_) {
        consoleLog("host: " + calls[hostCallsLogged_]);
    }
}

void WebHost::afterInput() {
    if (device_.testClock) {
        context_->stage().step(kFrame);
    }
}

void WebHost::touch(int phase, float x, float y) {
    if (!started_) {
        return;
    }
    engine::Events& events = context_->events();
    const engine::Vec2 pixel(x, y);
    switch (phase) {
        case 0:
            events.touchBegan(pixel);
            break;
        case 1:
            events.touchMoved(pixel);
            break;
        case 2:
            events.touchEnded(pixel);
            break;
        default:
            events.touchCancelled(pixel);
            break;
    }
    afterInput();
}

void WebHost::back(bool pressed) {
    if (!started_) {
        return;
    }
    if (pressed) {
        context_->events().keyPressed(engine::KeyCode::Back);
        return;
    }
    context_->events().keyReleased(engine::KeyCode::Back);
    afterInput();
}

void WebHost::visible(bool shown) {
    if (!started_) {
        return;
    }
    if (!shown) {
        app_->enterBackground();
        // A phone's browser may end a hidden page without a word.
        context_->store().finishWrites();
        endFrame();
        return;
    }
    app_->enterForeground();
    pacer_.restart(pageMilliseconds() / 1000.0);  // the time away does not count
    redraw_ = true;
}

void WebHost::resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    context_->view()->setSurfaceSize(static_cast<float>(width), static_cast<float>(height));
    if (surface_) {
        surface_->resize(width, height);
    }
    // A rotation, the URL bar going, a resized window: the game lays itself out again.
    if (started_) {
        app_->surfaceChanged();
    }
    redraw_ = true;
}

void WebHost::laterDone() {
    if (surface_) {
        surface_->packComplete();
    }
    redraw_ = true;  // the pictures that were waiting for it
}

std::string WebHost::pixelOf(float x, float y) const {
    const engine::Vec2 pixel = context_->view()->designToPixel(engine::Vec2(x, y));
    nlohmann::ordered_json out = nlohmann::ordered_json::array({pixel.x, pixel.y});
    return out.dump();
}

std::string WebHost::script(const std::string& line) {
    if (!started_) {
        return errorJson("the game has not started");
    }
    endFrame();
    const desktop::ScriptLine parsed = desktop::parseScriptLine(line);
    std::string error = parsed.error;
    if (error.empty() && parsed.command) {
        error = runner_->execute(*parsed.command);
    }
    endFrame();
    if (!error.empty()) {
        return errorJson(error);
    }
    std::string out = scriptOut_.str();
    scriptOut_.str("");
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

}  // namespace klondike::web
