#pragma once

#include <span>
#include <string_view>

#include "engine/event.h"

namespace engine {

// A keyboard shortcut of the desktop hosts: the keys as a person names them ("Ctrl+Z", "F1"),
// the command it gives, and what that does, for help texts.
struct KeyShortcut {
    std::string_view keys;
    KeyCode code;
    std::string_view does;
};

// Every shortcut, in the order help texts list them.
std::span<const KeyShortcut> keyShortcuts();

// The shortcut whose keys are named so, in any case ("ctrl+z" or "Ctrl+Z"); null when none.
const KeyShortcut* findKeyShortcut(std::string_view keys);

}  // namespace engine
