#pragma once

#include <memory>

#include "engine/application.h"

namespace klondike::desktop {

// The application object the host starts (created after the context and the view exist).
std::unique_ptr<engine::Application> createApplication();

}  // namespace klondike::desktop
