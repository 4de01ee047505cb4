#include "engine/gl_renderer_name.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

// Lower-case words in the renderer strings of the CPU rasterisers: "llvmpipe (LLVM 15.0.6, 256
// bits)", "softpipe", "Software Rasterizer" (Mesa's swrast), "SwiftShader Device (Subzero)".
constexpr std::string_view kSoftwareNames[] = {"llvmpipe", "softpipe", "software rasterizer",
                                               "swrast", "swiftshader"};

}  // namespace

bool namesSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(
        std::begin(kSoftwareNames), std::end(kSoftwareNames),
        [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace engine
