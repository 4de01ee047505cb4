#pragma once

#include <optional>
#include <string>

#include "engine/event.h"

namespace klondike::script {

// One line of a play script, read but not yet run. Points are design units, origin bottom left.
struct ScriptCommand {
    enum class Kind {
        Down,
        Move,
        Up,
        Cancel,
        Tap,
        Drag,
        Key,
        Background,
        Foreground,
        Wait,
        Shot,
        Tree,
        Dump,
        Resize
    };
    Kind kind = Kind::Wait;
    float x1 = 0, y1 = 0;  // the point (down, move, up, cancel, tap) or the start of a drag
    float x2 = 0, y2 = 0;  // the end of a drag; resize: the new surface, pixels
    float seconds = 0;     // wait: the time to advance; drag: the time of the move
    std::string file;      // shot: the PNG to write
    engine::KeyCode key = engine::KeyCode::Back;  // key: back or a shortcut's command
};

// The result of reading one line: a command, nothing (blank or comment line), or an error.
struct ScriptLine {
    std::optional<ScriptCommand> command;
    std::string error;  // empty when the line was good
};

// The time a drag holds still before it moves, and its default move time, seconds.
inline constexpr float kDragHoldSeconds = 0.1f;
inline constexpr float kDragDefaultSeconds = 0.3f;

// The longest wait and the longest drag a script may ask for, seconds: a longer one is a slip
// (it would run for minutes, or overflow the frame count).
inline constexpr float kMaxWaitSeconds = 3600.f;
inline constexpr float kMaxDragSeconds = 60.f;
// The largest surface side a resize may ask for, pixels.
inline constexpr float kMaxSurfaceSide = 8192.f;

// Reads one script line.
ScriptLine parseScriptLine(const std::string& line);

}  // namespace klondike::script
