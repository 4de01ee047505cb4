#pragma once

#include <memory>

namespace klondike {

class GameApp;

// The native start hook: writes a line to the system log and creates the process's one
// application object, destroying one that an earlier call made. Returns it (owned by the holder).
GameApp* nativeStart();

// The application object the hook made, or null before the first call.
GameApp* nativeApplication();

// A new application object owned by the caller: the desktop host's start, which plays the hook's
// role there.
std::unique_ptr<GameApp> createGameApp();

}  // namespace klondike
