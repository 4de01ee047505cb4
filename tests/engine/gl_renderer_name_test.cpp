// Which GL renderer strings name a rasteriser that runs on the CPU.
#include <gtest/gtest.h>

#include "engine/gl_renderer_name.h"

namespace engine {
namespace {

// The name has to be found anywhere in the string and in either case: drivers wrap it in other
// text, and LLVMPIPE must count as llvmpipe does.
TEST(GlRendererName, NamesTheCpuRasterisersAndNoGpu) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // LLVM alone must not decide, since a GPU's string can carry it too, as the navy_flounder one
    // does; an empty string names no rasteriser and gives false.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
        {"LLVMPIPE (LLVM 17.0.0, 128 bits)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navy_flounder, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"Mali-G78", false},
        {"virgl", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesSoftwareRasteriser(c.renderer), c.software) << c.renderer;
    }
}

}  // namespace
}  // namespace engine
