#pragma once

namespace klondike {

// Hands the options and help screens to the game manager, which pushes them on
// callOptionView() and callHelpView(). Called once by the start-up code, after the manager exists.
void registerMenuScreens();

}  // namespace klondike
