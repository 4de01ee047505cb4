#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "engine/host_session.h"
#include "engine/touch_driver.h"
#include "script/script_command.h"

namespace klondike::script {

// Plays script lines on a host session with a virtual clock: one frame is 1/60 s, touches go to
// the session in frame pixels converted from design units through the view, shots are drawn by
// the host. Output (tree, dump) goes to out, one JSON line each, flushed at once so that a driver
// reading a pipe sees it. The desktop and the page run the same lines through it.
class ScriptRunner {
  public:
    // Draws the current frame and writes it to the PNG file; false when it cannot be written.
    using Shooter = std::function<bool(const std::string& file)>;
    // Gives the host's surface a new size in pixels (a rotation); an error message, or empty.
    using Resizer = std::function<std::string(int width, int height)>;

    // Without a resizer the resize line is refused.
    ScriptRunner(engine::HostSession& session, std::ostream& out, Shooter shoot,
                 Resizer resize = {});

    // Runs every line; 0 at the end, 2 at the first bad line (with "script:LINE: message" on
    // stderr).
    int run(std::istream& in);
    // Runs one command; an error message when it could not be carried out.
    std::string execute(const ScriptCommand& command);

    // Seconds per frame.
    static constexpr double kFrame = engine::TouchDriver::kFrame;

  private:
    engine::HostSession& session_;
    engine::TouchDriver touches_;
    std::ostream& out_;
    Shooter shoot_;
    Resizer resize_;
    bool inBackground_ = false;  // after a background line, until a foreground one
};

}  // namespace klondike::script
