#include "desktop/app_choice.h"

#include "desktop/showcase_app.h"

namespace klondike::desktop {

std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<ShowcaseApp>();
}

}  // namespace klondike::desktop
