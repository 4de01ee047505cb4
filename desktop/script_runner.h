#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "desktop/script_command.h"

namespace engine {
class Context;
class FontLibrary;
class OffscreenTarget;
}  // namespace engine

namespace klondike::desktop {

// Plays script lines headless on a virtual clock: one frame is 1/60 s, touches go to the events
// in frame pixels converted from design units through the view, shots are drawn offscreen at
// the frame size. Output (tree, dump) goes to out, one JSON line each, flushed at once so that
// a driver reading a pipe sees it.
class ScriptRunner {
  public:
    ScriptRunner(engine::Context& context, engine::FontLibrary& fonts, std::ostream& out);
    ~ScriptRunner();

    // Runs every line; 0 at the end, 2 at the first bad line (with "script:LINE: message" on
    // stderr).
    int run(std::istream& in);
    // Runs one command; an error message when it could not be carried out.
    std::string execute(const ScriptCommand& command);

    // Seconds per frame.
    static constexpr double kFrame = 1.0 / 60.0;

  private:
    void frame();
    void frames(double seconds);
    engine::OffscreenTarget& target();

    engine::Context& context_;
    engine::FontLibrary& fonts_;
    std::ostream& out_;
    std::unique_ptr<engine::OffscreenTarget> target_;  // made on the first shot
};

}  // namespace klondike::desktop
