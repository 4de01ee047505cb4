#pragma once

#include <string_view>

namespace engine {

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader): there the software renderer draws a frame quicker and with
// far less memory than GL does.
bool namesSoftwareRasteriser(std::string_view glRenderer);

}  // namespace engine
