#pragma once

#include "engine/log.h"

namespace klondike {

// Sends the engine's log and system-log lines to Android's system log as well.
void useAndroidLog();

}  // namespace klondike
