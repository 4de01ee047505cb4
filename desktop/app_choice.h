#pragma once

#include <memory>

#include "engine/application.h"

namespace klondike::desktop {

// The application object the host starts (created after the context and the view exist): the
// game (with newGame, a new deal whatever game is kept), or with showcase the small card
// showcase.
std::unique_ptr<engine::Application> createApplication(bool showcase, bool newGame);

}  // namespace klondike::desktop
