#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/host_session.h"
#include "engine/platform.h"
#include "phone/java_text.h"
#include "phone/phone_surface.h"

namespace klondike::phone {

// What the app hands the game when its activity is created.
struct PhoneStart {
    std::string assetDir;  // the asset pack, copied out of the APK
    std::string storeDir;  // the settings store and the game in progress (the app's files)
    std::string cacheDir;  // what may be lost (the app's cache)
    engine::Platform platform = engine::Platform::Android;
    engine::Language language = engine::Language::English;
    std::optional<uint64_t> seed;  // repeatable deals (none: the system's random numbers)
};

// Touch phases as the app passes them (MotionEvent's down, move, up and cancel).
enum class TouchPhase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

// The phone host: the game played on the app's GL surface through the host session. Every call
// comes on the GL thread (GLSurfaceView's), in the order Android gives: create, surface created
// and changed, frames with touches and keys between them, pause and resume, destroy.
class PhoneGame {
  public:
    explicit PhoneGame(PhoneStart start);
    ~PhoneGame();
    PhoneGame(const PhoneGame&) = delete;
    PhoneGame& operator=(const PhoneGame&) = delete;

    // A GL context is current on the calling thread: the first one, or a new one after the old
    // went (every texture is made again from its file).
    void surfaceCreated();
    // The surface is width x height pixels; the first size launches the game.
    void surfaceChanged(int width, int height);
    // One display frame at frameSeconds (the display's clock): the game's clock steps by the time
    // since the last frame and a whole frame is drawn (GLSurfaceView swaps after every frame);
    // true when the picture changed.
    bool drawFrame(double frameSeconds);
    // A touch phase of pointer at x, y (frame pixels from the top left). Only the first finger
    // down plays; the others are dropped until it comes up.
    void touch(TouchPhase phase, int pointer, float x, float y);
    // The back key; true when the game used it (it closed something), false when the app should
    // do what back does for it (finish).
    bool backKey();
    // The app goes to the background: the game is kept and the store written before it returns.
    void pause();
    void resume();
    // The context went without a word (its objects are gone): they are made again in the next.
    void contextLost();

    bool launched() const { return session_ != nullptr && session_->launched(); }
    engine::HostSession* session() { return session_.get(); }

  private:
    PhoneStart start_;
    JavaText text_;
    std::unique_ptr<PhoneSurface> surface_;
    std::unique_ptr<engine::HostSession> session_;
    std::optional<int> pointer_;  // the finger that plays
    bool paused_ = false;
    // The display's clock: the time of the last frame; the first frame and the first after a
    // resume step nothing.
    double frameTime_ = 0.0;
    bool paceStarted_ = false;
};

}  // namespace klondike::phone
