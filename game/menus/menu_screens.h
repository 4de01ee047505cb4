#pragma once

namespace klondike {

// Tells the game manager how to build the options and help screens it pushes
// (callOptionView / callHelpView). The start-up code calls it once before the first scene.
void registerMenuScreens();

}  // namespace klondike
