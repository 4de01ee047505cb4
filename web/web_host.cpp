/*
 * Runs the game's session inside a browser page. The constructor restores the store's files and
 * builds the session, and start() adds the surface, the application and the script runner, then
 * sets started_, without which frames, touches, keys and scripts do nothing to the game. Input
 * goes to the session as host events; the page's animation frames advance and draw it. endFrame()
 * closes each frame and script line: it saves the store's files, reports a changed back state and
 * logs new host calls.
 */
#include "web/web_host.h"

#include <emscripten.h>

#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>
#include "engine/key_shortcuts.h"
#include "engine/store_writer.h"
#include "engine/view.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"
#include "script/script_command.h"
#include "web/web_audio.h"

namespace klondike::web {

namespace {

// An animation frame may come a little before the frame interval is over: the display's rate
// and the interval differ by a hair.
constexpr double kFrameSlack = 0.004;

// clang-format off
EM_JS(void, pageNoWebgl, (), { Module.klondikePage.noWebgl(); });
// Carries no value: it says only that the answer of backClosesSomething() has flipped.
EM_JS(void, pageBackChanged, (), { Module.klondikePage.backChanged(); });
// clang-format on

std::string errorJson(const std::string& message) {
    // Building the object through the JSON library escapes quotes and newlines in the message.
    nlohmann::ordered_json out;
    out["error"] = message;
    return out.dump();
}

// A touch phase of the page's numbering: 0 began, 1 moved, 2 ended, anything else cancelled.
engine::HostEvent::Kind touchPhase(int phase) {
    using Kind = engine::HostEvent::Kind;
    switch (phase) {
        case 0:
            return Kind::TouchBegan;
        case 1:
            return Kind::TouchMoved;
        case 2:
            return Kind::TouchEnded;
        default:
            return Kind::TouchCancelled;
    }
}

}  // namespace

WebHost::WebHost(const PageDevice& device) : device_(device), mirror_(kStoreDir) {
    // A page has no threads without special headers: the store writes inside its flush.
    engine::StoreWriter::shared().setWritesAtOnce(true);
    // Must come before the session is built, so that the store finds its files in the folder when
    // it first reads.
    mirror_.restore();
    engine::HostSetup setup;
    setup.assetRoot = kAssetRoot;
    setup.storeDir = kStoreDir;
    setup.platform = engine::Platform::Android;
    setup.language = device.japanese ? engine::Language::Japanese : engine::Language::English;
    // Without threads the solver runs in slices on the page's frames.
    setup.background = engine::BackgroundWork::Slices;
    // A negative seed means none was given, and the setup keeps its own default.
    if (device.seed >= 0) {
        setup.seed = static_cast<uint64_t>(device.seed);
    }
    setup.frameSize =
        engine::Size(static_cast<float>(device.frameWidth), static_cast<float>(device.frameHeight));
    setup.viewName = "Klondike";
    setup.fonts = &fonts_;
    setup.audio = std::make_unique<WebAudio>(kAssetRoot);
    setup.logEcho = stdout;  // the console
    // The session's clock counts seconds, the page's milliseconds.
    setup.clock = [] { return pageMilliseconds() / 1000.0; };
    setup.frameSlack = kFrameSlack;
    session_ = std::make_unique<engine::HostSession>(std::move(setup));
}

WebHost::~WebHost() {
    // The runner refers to the session, so it goes first. The last save follows the session's end,
    // to take in files written up to then.
    runner_.reset();
    session_.reset();
    mirror_.save();
}

bool WebHost::start() {
    const engine::Size frame = session_->context().view()->getFrameSize();
    surface_ = std::make_unique<WebglSurface>("#canvas", static_cast<int>(frame.width),
                                              static_cast<int>(frame.height));
    // Returning here leaves started_ false, so later callbacks from the page are ignored.
    if (!surface_->isOpen()) {
        consoleLog("klondike: the browser gave no WebGL context");
        pageNoWebgl();
        return false;
    }
    session_->setSurface(surface_.get());
    auto app = createGameApp();
    app->setResumesSavedGame(!device_.newGame);
    if (!session_->launch(std::move(app))) {
        consoleLog("klondike: the application did not start");
        return false;
    }
    // A script's shot draws the frame on the page, where the page's screenshot takes it.
    runner_ =
        std::make_unique<script::ScriptRunner>(*session_, scriptOut_, [this](const std::string&) {
            session_->draw();
            return true;
        });
    // Set only once the runner exists, since script() uses it after checking nothing but this
    // flag.
    started_ = true;
    endFrame();
    return true;
}

void WebHost::animationFrame(double nowMs) {
    if (!started_) {
        return;
    }
    const double began = pageMilliseconds();
    // With the test clock the short circuit keeps page time from advancing the game; frames then
    // come from afterInput() and script lines, and this callback only draws what is due.
    const bool stepped = !device_.testClock && session_->advance(nowMs / 1000.0) > 0.0;
    const double updated = pageMilliseconds();
    const bool drawing = session_->drawIfDue();
    endFrame();
    if (device_.frameTimes && (stepped || drawing)) {
        // The first duration is the step, the second the drawing together with endFrame().
        // Callbacks that neither stepped nor drew are left out.
        recordFrameTimes(began, updated - began, pageMilliseconds() - updated);
    }
}

bool WebHost::backClosesSomething() const {
    return started_ && session_->application()->handlesBack();
}

void WebHost::endFrame() {
    mirror_.save();
    // A screen or menu that opened or closed by itself (the end of a transition, a timer).
    if (backClosesSomething() != backClosed_) {
        // The two bools differ here, so flipping the stored one makes it equal to the current
        // answer.
        backClosed_ = !backClosed_;
        pageBackChanged();
    }
    const std::vector<std::string>& calls = session_->context().hostCalls().calls();
    // A list shorter than the count already logged has been emptied since: with 5 logged and 2 now
    // present, counting restarts at 0 and both are written.
    if (calls.size() < hostCallsLogged_) {
        hostCallsLogged_ = 0;  // a dump took them
    }
    for (; hostCallsLogged_ < calls.size(); ++hostCallsLogged_) {
        consoleLog("host: " + calls[hostCallsLogged_]);
    }
}

void WebHost::afterInput() {
    if (device_.testClock) {
        session_->step(script::ScriptRunner::kFrame);
    }
}

void WebHost::touch(int phase, float x, float y) {
    if (!started_) {
        return;
    }
    session_->handle(engine::HostEvent::touch(touchPhase(phase), engine::Vec2(x, y)));
    afterInput();
}

void WebHost::wheel(float x, float y, float pixels) {
    if (!started_) {
        return;
    }
    session_->handle(engine::HostEvent::wheel(engine::Vec2(x, y), pixels));
    afterInput();
}

void WebHost::back(bool pressed) {
    if (!started_) {
        return;
    }
    using Kind = engine::HostEvent::Kind;
    session_->handle(engine::HostEvent::of(pressed ? Kind::BackPressed : Kind::BackReleased));
    // Only the release steps the test clock, so a press and its release together take one frame.
    if (!pressed) {
        afterInput();
    }
}

bool WebHost::key(const std::string& keys, bool repeated) {
    const engine::KeyShortcut* shortcut = engine::findKeyShortcut(keys);
    if (shortcut == nullptr) {
        return false;
    }
    // A held key's repeats, and keys before the start, are swallowed: the game gets no stroke, but
    // the result is still true because the key is a shortcut.
    if (started_ && !repeated) {
        session_->handle(engine::HostEvent::keyStroke(shortcut->code));
        afterInput();
    }
    return true;
}

void WebHost::visible(bool shown) {
    if (!started_) {
        return;
    }
    using Kind = engine::HostEvent::Kind;
    session_->handle(engine::HostEvent::of(shown ? Kind::Foreground : Kind::Background));
    // Browsers stop animation frames for a hidden page, and it may be closed without another one,
    // so the store is saved now.
    if (!shown) {
        endFrame();
    }
}

void WebHost::resize(int width, int height) {
    // Needs no started_ check, as the session exists from the constructor on.
    session_->handle(engine::HostEvent::resize(
        engine::Size(static_cast<float>(width), static_cast<float>(height))));
}

void WebHost::laterDone() {
    // The surface is missing until start() makes it. Marking the pack complete comes before the
    // redraw, so that the redraw already treats a picture that cannot be decoded as one that will
    // not arrive.
    if (surface_) {
        surface_->packComplete();
    }
    // The pictures that were waiting for it.
    session_->handle(engine::HostEvent::of(engine::HostEvent::Kind::Redraw));
}

std::string WebHost::pixelOf(float x, float y) const {
    const engine::Vec2 pixel = session_->context().view()->designToPixel(engine::Vec2(x, y));
    nlohmann::ordered_json out = nlohmann::ordered_json::array({pixel.x, pixel.y});
    return out.dump();
}

std::string WebHost::script(const std::string& line) {
    if (!started_) {
        return errorJson("the game has not started");
    }
    // Logs the pending host calls first, because the line may be a dump, which takes them from the
    // list.
    endFrame();
    const script::ScriptLine parsed = script::parseScriptLine(line);
    std::string error = parsed.error;
    // A line that parses to neither an error nor a command runs nothing.
    if (error.empty() && parsed.command) {
        error = runner_->execute(*parsed.command);
    }
    endFrame();
    if (!error.empty()) {
        return errorJson(error);
    }
    std::string out = scriptOut_.str();
    // Empties the buffer, so the next reply does not repeat this one.
    scriptOut_.str("");
    // Drops the line ends after the last printed line; those between lines stay.
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

}  // namespace klondike::web
