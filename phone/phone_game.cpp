#include "phone/phone_game.h"

#include <algorithm>
#include <utility>

#include "engine/scene.h"
#include "engine/stage.h"
#include "game/scene/main_scene.h"
#include "game/startup/game_app.h"
#include "game/startup/native_start.h"
#include "phone/java_audio.h"

namespace klondike::phone {

namespace {

// The back key closes what is over the table: the options or the help screen (a scene pushed
// over the game's) or the play menu. During play it does nothing.
bool backCloses(engine::Stage& stage) {
    if (stage.sceneCount() > 1) {
        return true;
    }
    const MainScene* scene = MainScene::findIn(stage.getRunningScene());
    return scene != nullptr && scene->getIsPlayMenuOpen();
}

// The longest step of the clock: a display that stalled (a slow frame, a debugger) does not
// make the game jump.
constexpr double kLongestStep = 0.25;

// The start hook's application has played a surface of this process.
bool startApplicationUsed = false;

}  // namespace

PhoneGame::PhoneGame(PhoneStart start) : start_(std::move(start)) {}

PhoneGame::~PhoneGame() {
    if (session_ != nullptr) {
        session_->quit();
        session_.reset();
    }
    // The GL thread has stopped or its context is gone: the renderer's names are let go unused.
    if (surface_ != nullptr) {
        surface_->contextLost();
    }
}

void PhoneGame::surfaceCreated() {
    if (surface_ != nullptr) {
        surface_->contextLost();
        if (session_ != nullptr) {
            session_->handle(engine::HostEvent::of(engine::HostEvent::Kind::Redraw));
        }
        return;
    }
    surface_ = std::make_unique<PhoneSurface>(text_);
}

void PhoneGame::surfaceChanged(int width, int height) {
    if (surface_ == nullptr || width <= 0 || height <= 0) {
        return;
    }
    surface_->resize(width, height);
    const engine::Size size(static_cast<float>(width), static_cast<float>(height));
    if (session_ != nullptr) {
        session_->handle(engine::HostEvent::resize(size));
        return;
    }
    engine::HostSetup setup;
    setup.assetRoot = start_.assetDir;
    setup.storeDir = start_.storeDir;
    setup.cacheDir = start_.cacheDir;
    setup.platform = start_.platform;
    setup.language = start_.language;
    setup.background = engine::BackgroundWork::Threads;
    setup.seed = start_.seed;
    setup.frameSize = size;
    setup.viewName = "Klondike";
    setup.fonts = &text_;
    setup.audio = std::make_unique<JavaAudio>();
    setup.clock = [this] { return frameTime_; };
    session_ = std::make_unique<engine::HostSession>(std::move(setup));
    session_->setSurface(surface_.get());
    // The start hook's application plays the first surface of the process; a later activity
    // (the app finished and opened again) starts afresh, as a new process would.
    GameApp* app = nativeApplication();
    if (app == nullptr || startApplicationUsed) {
        app = nativeStart();
    }
    startApplicationUsed = true;
    session_->launch(*app);
}

bool PhoneGame::drawFrame(double frameSeconds) {
    if (session_ == nullptr || paused_) {
        return false;
    }
    // The display paces the frames: the clock steps by the time since the last one, every
    // frame (an idle game waits for nothing), at most kLongestStep after a stall.
    const double dt = paceStarted_ ? std::clamp(frameSeconds - frameTime_, 0.0, kLongestStep) : 0.0;
    frameTime_ = frameSeconds;
    paceStarted_ = true;
    if (dt > 0.0) {
        session_->step(dt);
    }
    const bool changed = session_->drawIfDue();
    if (!changed) {
        session_->draw();  // the swapped buffer holds no frame of ours
    }
    return changed;
}

void PhoneGame::touch(TouchPhase phase, int pointer, float x, float y) {
    if (session_ == nullptr) {
        return;
    }
    using Kind = engine::HostEvent::Kind;
    Kind kind;
    switch (phase) {
        case TouchPhase::Down:
            if (pointer_) {
                return;
            }
            pointer_ = pointer;
            kind = Kind::TouchBegan;
            break;
        case TouchPhase::Move:
            kind = Kind::TouchMoved;
            break;
        case TouchPhase::Up:
            kind = Kind::TouchEnded;
            break;
        case TouchPhase::Cancel:
            kind = Kind::TouchCancelled;
            break;
        default:
            return;
    }
    if (!pointer_ || *pointer_ != pointer) {
        return;
    }
    if (kind == Kind::TouchEnded || kind == Kind::TouchCancelled) {
        pointer_.reset();
    }
    session_->handle(engine::HostEvent::touch(kind, engine::Vec2(x, y)));
}

bool PhoneGame::backKey() {
    if (session_ == nullptr || !session_->launched()) {
        return false;
    }
    const bool closes = backCloses(session_->context().stage());
    session_->handle(engine::HostEvent::of(engine::HostEvent::Kind::BackPressed));
    session_->handle(engine::HostEvent::of(engine::HostEvent::Kind::BackReleased));
    return closes;
}

void PhoneGame::pause() {
    if (session_ == nullptr || paused_) {
        return;
    }
    paused_ = true;
    session_->handle(engine::HostEvent::of(engine::HostEvent::Kind::Background));
    session_->context().store().flush();
    session_->context().store().finishWrites();
}

void PhoneGame::resume() {
    if (session_ == nullptr || !paused_) {
        return;
    }
    paused_ = false;
    paceStarted_ = false;  // the time away does not count
    session_->handle(engine::HostEvent::of(engine::HostEvent::Kind::Foreground));
}

void PhoneGame::contextLost() {
    if (surface_ != nullptr) {
        surface_->contextLost();
    }
}

}  // namespace klondike::phone
