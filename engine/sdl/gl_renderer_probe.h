#pragma once

#include <optional>
#include <string>

namespace engine {

// What GL_RENDERER a window's OpenGL ES 2.0 context reports here, asked of a helper process: a
// GL driver once loaded stays in the process (Mesa's software rasteriser with LLVM costs tens of
// megabytes resident), so a window that may not draw on the GPU keeps it out of its own.
class GlRendererProbe {
  public:
    // The variable that makes a program the helper: its main() calls answer() when it is set.
    static constexpr const char* kVariable = "KLONDIKE_GL_RENDERER_PROBE";

    // Runs this program's file (/proc/self/exe) as the helper, with the same display; the
    // renderer string, or nothing when no context could be made or no answer came within
    // timeoutSeconds (the helper is then stopped).
    static std::optional<std::string> ask(double timeoutSeconds);

    // In the helper: makes a hidden window with a GLES 2 context and prints GL_RENDERER on
    // standard output; the exit code (0 when it printed it).
    static int answer();
};

}  // namespace engine
