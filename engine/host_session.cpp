/*
 * Runs a game for its host: events become engine input or calls to the application, the stage
 * steps by the time the pacer grants, and a frame is drawn only when something calls for it. A
 * host that waits for input calls waitTimeout(), then handle() for what came, then frame(), which
 * is advance() and drawIfDue(). redraw_, quitAsked_ and the sampled preparing state carry
 * decisions from one call to the next. Scripts can call step() and draw() directly, past the
 * pacer.
 */
#include "engine/host_session.h"

#include <chrono>
#include <utility>

#include "engine/stage.h"
#include "engine/view.h"

namespace engine {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Context::Config contextConfig(const HostSetup& setup) {
    Context::Config config;
    config.assetRoot = setup.assetRoot;
    config.storeDir = setup.storeDir;
    config.cacheDir = setup.cacheDir;
    config.platform = setup.platform;
    config.language = setup.language;
    config.background = setup.background;
    return config;
}

// The player's input: what may set something moving.
bool isInput(HostEvent::Kind kind) {
    using Kind = HostEvent::Kind;
    switch (kind) {
        case Kind::TouchBegan:
        case Kind::TouchMoved:
        case Kind::TouchEnded:
        case Kind::TouchCancelled:
        case Kind::BackPressed:
        case Kind::BackReleased:
        case Kind::KeyStroke:
        case Kind::Wheel:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Members are initialised in the order of their declaration, so clock_ is ready when pacer_ reads
// its starting time from it.
HostSession::HostSession(HostSetup setup)
    : clock_(setup.clock ? std::move(setup.clock) : steadySeconds),
      context_(std::make_unique<Context>(contextConfig(setup))),
      pacer_(clock_(), setup.frameSlack) {
    context_->log().setEcho(setup.logEcho);
    // Tests whether a seed was given, not its value: a seed of 0 is used too.
    if (setup.seed) {
        context_->random().seed(*setup.seed);
    }
    context_->setFontBackend(setup.fonts);
    if (setup.audio) {
        context_->setAudio(std::move(setup.audio));
    }
    // While the context has no view, pace() keeps the default interval and handle() ignores
    // resizes.
    if (setup.frameSize.width > 0 && setup.frameSize.height > 0) {
        context_->setView(std::make_unique<View>(setup.viewName, setup.frameSize));
    }
}

HostSession::~HostSession() {
    // Asked before application_ is cleared, since launched() looks at that pointer.
    const bool write = launched();
    // An owned application is destroyed while the context still exists, and before the flush, so
    // what its destructor stores is written too.
    owned_.reset();
    application_ = nullptr;
    // Only a session that launched writes the store: a host that stopped before (another game
    // holds the folder, the surface did not open) leaves it as it found it.
    if (write) {
        context_->store().flush();  // the store waits for its writes when it goes
    }
}

bool HostSession::launch(std::unique_ptr<Application> application) {
    owned_ = std::move(application);
    return launch(*owned_);
}

bool HostSession::launch(Application& application) {
    // Set before launch() runs, so application() already works during it. It stays set after a
    // failed launch, and started_ then keeps the later callbacks from being made.
    application_ = &application;
    started_ = application.launch();
    return started_;
}

void HostSession::handle(const HostEvent& event) {
    using Kind = HostEvent::Kind;
    // The time waited is stepped before the input is delivered. Otherwise the next step could
    // charge it to whatever the input starts: after a wait of 2 s, a movement begun by a touch
    // would jump 2 s ahead. Sessions driven only through step() never set paced_, so the host's
    // clock does not mix with their virtual time.
    if (paced_ && isInput(event.kind)) {
        const double waited = pacer_.catchUp(pace(), now());
        if (waited > 0.0) {
            step(waited);
        }
    }
    Events& input = context_->events();
    switch (event.kind) {
        case Kind::Resize:
            if (event.size.width > 0 && event.size.height > 0 && context_->view()) {
                context_->view()->setSurfaceSize(event.size.width, event.size.height);
                if (surface_) {
                    surface_->resize(static_cast<int>(event.size.width),
                                     static_cast<int>(event.size.height));
                }
                // A rotation, a resized window or page: the game lays itself out again.
                if (started_) {
                    application_->surfaceChanged();
                }
                redraw_ = true;
            }
            return;
        case Kind::Redraw:
            redraw_ = true;
            return;
        case Kind::Quit:
            quitAsked_ = true;
            return;
        default:
            break;
    }
    switch (event.kind) {
        case Kind::TouchBegan:
            input.touchBegan(event.pixel);
            break;
        case Kind::TouchMoved:
            input.touchMoved(event.pixel);
            break;
        case Kind::TouchEnded:
            input.touchEnded(event.pixel);
            break;
        case Kind::TouchCancelled:
            input.touchCancelled(event.pixel);
            break;
        case Kind::Wheel: {
            // Turns frame pixels into the view's units: 120 pixels at scale 2 scroll by 60. A
            // scale of zero or less gives no scrolling instead of a division by zero.
            const float scale = context_->view() ? context_->view()->getScale() : 1.f;
            input.scrolled(event.pixel, scale > 0.f ? event.scroll / scale : 0.f);
            break;
        }
        case Kind::BackPressed:
            input.keyPressed(KeyCode::Back);
            break;
        case Kind::BackReleased:
            input.keyReleased(KeyCode::Back);
            break;
        case Kind::KeyStroke:
            input.keyPressed(event.key);
            input.keyReleased(event.key);
            break;
        case Kind::Background:
            if (started_) {
                // Comes before finishWrites(), so that writes the application starts here are
                // waited for as well.
                application_->enterBackground();
            }
            // A phone may end a process in the background without a word.
            context_->store().finishWrites();
            break;
        case Kind::Foreground:
            if (started_) {
                application_->enterForeground();
            }
            pacer_.restart(now());  // the time away does not count
            redraw_ = true;
            break;
        case Kind::Resize:
        case Kind::Redraw:
        case Kind::Quit:
            break;
    }
}

FramePacer::Inputs HostSession::pace() const {
    FramePacer::Inputs in;
    const Stage& stage = context_->stage();
    in.interval = context_->view() ? context_->view()->getAnimationInterval() : in.interval;
    in.due = stage.nextDueIn();
    in.paused = stage.isPaused();
    in.preparing = surface_ != nullptr && surface_->isPreparing();
    return in;
}

double HostSession::waitTimeout(double now) {
    const FramePacer::Inputs in = pace();
    // Remembered for drawIfDue(): a picture finished during the wait makes isPreparing() false by
    // then, and the frame that should show it could be skipped.
    preparingSeen_ = in.preparing;
    preparingSampled_ = true;
    return pacer_.waitTimeout(in, now);
}

double HostSession::advance(double now) {
    paced_ = true;
    FramePacer::Inputs in = pace();
    // A host driven by display callbacks may never call waitTimeout(); the sample is then taken
    // here, before the step.
    if (!preparingSampled_) {
        preparingSeen_ = in.preparing;
        preparingSampled_ = true;
    }
    const double dt = pacer_.step(in, now);
    if (dt > 0.0) {
        step(dt);
    }
    return dt;
}

void HostSession::step(double dt) {
    context_->stage().step(static_cast<float>(dt));
}

bool HostSession::drawIfDue() {
    FramePacer::Inputs in = pace();
    // A picture that was being made when the host went to wait is shown in this frame even if
    // it came in meanwhile.
    if (preparingSampled_) {
        in.preparing = preparingSeen_;
    }
    preparingSampled_ = false;
    if (quitAsked_ || !FramePacer::shouldDraw(in, redraw_, context_->isScreenDirty())) {
        return false;
    }
    draw();
    return true;
}

void HostSession::draw() {
    if (surface_) {
        surface_->present(context_->stage(), redraw_);
    }
    // Cleared even without a surface, so a session that draws nowhere does not stay due for a
    // frame.
    context_->clearScreenDirty();
    redraw_ = false;
}

bool HostSession::frame(double now) {
    advance(now);
    return drawIfDue();
}

void HostSession::quit() {
    if (started_) {
        // Told before the flush, so that what the application stores on quitting is written too.
        application_->willQuit();
    }
    context_->store().flush();
    context_->store().finishWrites();
}

}  // namespace engine
