/*
 * Holds the process's one application object in a function-local static, created on first use, and
 * hands out pointers that do not own it.
 */
#include "game/startup/native_start.h"

#include "engine/log.h"
#include "game/startup/game_app.h"

namespace klondike {

namespace {

constexpr const char* kLogTag = "main";

// The process-wide holder of the application object.
std::unique_ptr<GameApp>& holder() {
    static std::unique_ptr<GameApp> app;
    return app;
}

}  // namespace

GameApp* nativeStart() {
    engine::systemLog(engine::kLogDebug, kLogTag, "native start: creating the application");
    // The assignment destroys an earlier object, so pointers from a previous call must not be used
    // afterwards.
    holder() = createGameApp();
    return holder().get();
}

GameApp* nativeApplication() {
    return holder().get();
}

std::unique_ptr<GameApp> createGameApp() {
    return std::make_unique<GameApp>();
}

}  // namespace klondike
