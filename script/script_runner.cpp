#include "script/script_runner.h"

#include <cmath>
#include <iostream>
#include <utility>

#include "engine/context.h"
#include "engine/host_session.h"
#include "engine/view.h"
#include "script/state_json.h"

namespace klondike::script {

ScriptRunner::ScriptRunner(engine::HostSession& session, std::ostream& out, Shooter shoot,
                           Resizer resize)
    : session_(session), out_(out), shoot_(std::move(shoot)), resize_(std::move(resize)) {}

void ScriptRunner::frame() {
    session_.step(kFrame);
}

void ScriptRunner::frames(double seconds) {
    // Whole frames, rounded to the nearest (a tiny allowance keeps 0.25 s at 15 frames).
    long long count = std::llround(seconds / kFrame + 1e-9);
    for (long long i = 0; i < count; ++i) {
        frame();
    }
}

std::string ScriptRunner::execute(const ScriptCommand& command) {
    using Kind = engine::HostEvent::Kind;
    engine::View& view = *session_.context().view();
    const auto touch = [this](Kind phase, engine::Vec2 pixel) {
        session_.handle(engine::HostEvent::touch(phase, pixel));
    };
    const engine::Vec2 p1 = view.designToPixel(engine::Vec2(command.x1, command.y1));
    const engine::Vec2 p2 = view.designToPixel(engine::Vec2(command.x2, command.y2));
    switch (command.kind) {
        case ScriptCommand::Kind::Down:
            touch(Kind::TouchBegan, p1);
            frame();
            break;
        case ScriptCommand::Kind::Move:
            touch(Kind::TouchMoved, p1);
            frame();
            break;
        case ScriptCommand::Kind::Up:
            touch(Kind::TouchEnded, p1);
            frame();
            break;
        case ScriptCommand::Kind::Cancel:
            touch(Kind::TouchCancelled, p1);
            frame();
            break;
        case ScriptCommand::Kind::Tap:
            touch(Kind::TouchBegan, p1);
            frame();
            touch(Kind::TouchEnded, p1);
            frame();
            break;
        case ScriptCommand::Kind::Drag: {
            touch(Kind::TouchBegan, p1);
            frames(kDragHoldSeconds);
            long long steps = std::max(1LL, std::llround(command.seconds / kFrame + 1e-9));
            for (long long i = 1; i <= steps; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(steps);
                touch(Kind::TouchMoved, p1 + (p2 - p1) * t);
                frame();
            }
            touch(Kind::TouchEnded, p2);
            frame();
            break;
        }
        case ScriptCommand::Kind::Key:
            session_.handle(engine::HostEvent::keyStroke(command.key));
            frame();
            break;
        case ScriptCommand::Kind::Background:
        case ScriptCommand::Kind::Foreground: {
            const bool toBackground = command.kind == ScriptCommand::Kind::Background;
            // A second one in a row would hide a hidden game again; it changes nothing.
            if (toBackground != inBackground_) {
                inBackground_ = toBackground;
                session_.handle(
                    engine::HostEvent::of(toBackground ? Kind::Background : Kind::Foreground));
            }
            frame();
            break;
        }
        case ScriptCommand::Kind::Wait:
            frames(command.seconds);
            break;
        case ScriptCommand::Kind::Shot:
            if (!shoot_(command.file)) {
                return "shot: cannot write " + command.file;
            }
            break;
        case ScriptCommand::Kind::Resize: {
            if (!resize_) {
                return "resize: this host's surface has the size its window gives it";
            }
            const std::string error =
                resize_(static_cast<int>(command.x2), static_cast<int>(command.y2));
            if (!error.empty()) {
                return error;
            }
            frame();
            break;
        }
        case ScriptCommand::Kind::Tree:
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
    for (int number = 1; std::getline(in, line); ++number) {
        ScriptLine parsed = parseScriptLine(line);
        std::string error = parsed.error;
        if (error.empty() && parsed.command) {
            error = execute(*parsed.command);
        }
        if (!error.empty()) {
            out_.flush();
            std::cerr << "script:" << number << ": " << error << std::endl;
            return 2;
        }
    }
    return 0;
}

}  // namespace klondike::script
