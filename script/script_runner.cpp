/*
 * Plays a script against a host session, one line at a time. run reads and parses a line, and
 * execute carries it out before the next line is read, so each command sees the state its
 * predecessors left. Touches, keys and the passing of time go through the touch driver, while
 * pictures and resizes go to the callbacks given by the host. An error text from either step ends
 * the run.
 */
#include "script/script_runner.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "engine/context.h"
#include "engine/host_session.h"
#include "script/state_json.h"

namespace klondike::script {

ScriptRunner::ScriptRunner(engine::HostSession& session, std::ostream& out, Shooter shoot,
                           Resizer resize)
    : session_(session),
      touches_(session),
      out_(out),
      shoot_(std::move(shoot)),
      resize_(std::move(resize)) {}

std::string ScriptRunner::execute(const ScriptCommand& command) {
    const engine::Vec2 p1(command.x1, command.y1);
    const engine::Vec2 p2(command.x2, command.y2);
    switch (command.kind) {
        case ScriptCommand::Kind::Down:
            touches_.down(p1);
            break;
        case ScriptCommand::Kind::Move:
            touches_.move(p1);
            break;
        case ScriptCommand::Kind::Up:
            touches_.up(p1);
            break;
        case ScriptCommand::Kind::Cancel:
            touches_.cancel(p1);
            break;
        case ScriptCommand::Kind::Tap:
            touches_.tap(p1);
            break;
        case ScriptCommand::Kind::Drag:
            // At least one frame of movement: a drag with a time of 0 is allowed by the parser and
            // still needs a step to reach p2.
            touches_.drag(p1, p2, kDragHoldSeconds,
                          std::max(1LL, engine::TouchDriver::framesIn(command.seconds)));
            break;
        case ScriptCommand::Kind::Key:
            touches_.keyStroke(command.key);
            break;
        case ScriptCommand::Kind::Background:
        case ScriptCommand::Kind::Foreground: {
            const bool toBackground = command.kind == ScriptCommand::Kind::Background;
            // A second one in a row would hide a hidden game again; it changes nothing.
            if (toBackground != inBackground_) {
                inBackground_ = toBackground;
                using Kind = engine::HostEvent::Kind;
                session_.handle(
                    engine::HostEvent::of(toBackground ? Kind::Background : Kind::Foreground));
            }
            // Runs for a repeated command too, so each background or foreground line takes one
            // frame.
            touches_.frames(1);
            break;
        }
        case ScriptCommand::Kind::Wait:
            touches_.advance(command.seconds);
            break;
        case ScriptCommand::Kind::Shot:
            if (!shoot_(command.file)) {
                return "shot: cannot write " + command.file;
            }
            break;
        case ScriptCommand::Kind::Resize: {
            // An empty callback is how a host says that it cannot resize; calling it would throw.
            if (!resize_) {
                return "resize: this host's surface has the size its window gives it";
            }
            // The parser admits only whole sides within its limit, so the casts are exact.
            const std::string error =
                resize_(static_cast<int>(command.x2), static_cast<int>(command.y2));
            if (!error.empty()) {
                // Returns before the frame below, so a refused resize does not advance the game.
                return error;
            }
            touches_.frames(1);
            break;
        }
        case ScriptCommand::Kind::Tree:
            // dump() without an indent keeps the JSON on one line, and endl flushes it, so a
            // program reading the output gets it at once.
            out_ << treeJson(session_.context()).dump() << std::endl;
            break;
        case ScriptCommand::Kind::Dump:
            out_ << dumpJson(session_.context()).dump() << std::endl;
            break;
    }
    return {};
}

int ScriptRunner::run(std::istream& in) {
    std::string line;
    // Blank and comment lines are counted as well, so the number in an error is the line's place
    // in the script, from 1.
    for (int number = 1; std::getline(in, line); ++number) {
        ScriptLine parsed = parseScriptLine(line);
        std::string error = parsed.error;
        if (error.empty() && parsed.command) {
            error = execute(*parsed.command);
        }
        if (!error.empty()) {
            // Flushed first, so that the output of earlier commands comes before the error where
            // both streams go to one place.
            out_.flush();
            std::cerr << "script:" << number << ": " << error << std::endl;
            // The first error stops the script. Commands before it have already taken effect,
            // since later lines are not checked in advance.
            return 2;
        }
    }
    return 0;
}

}  // namespace klondike::script
