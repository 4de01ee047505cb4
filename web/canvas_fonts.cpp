#include "web/canvas_fonts.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/context.h"

namespace klondike::web {

namespace {

// clang-format off
// Fills out[0..1] with the width and height in pixels of text (lines split at '\n') set in the
// CSS font: the widest line, and one line's ascent + descent or the lines' spacing times their
// count.
EM_JS(void, canvasMeasure, (const char* text, const char* font, float* out), {
    const size = Module.klondikePage.measureText(UTF8ToString(text), UTF8ToString(font));
    HEAPF32[out >> 2] = size[0];
    HEAPF32[(out >> 2) + 1] = size[1];
});
// clang-format on

}  // namespace

std::string CanvasFonts::cssFont(const std::string& font, int pixelSize) {
    return std::to_string(pixelSize) + "px \"" + font +
           "\", \"DejaVu Sans\", \"VL PGothic\", sans-serif";
}

engine::Size CanvasFonts::measure(const std::string& utf8, const std::string& font, float size) {
    engine::Context* context = engine::Context::currentOrNull();
    const float scale = context != nullptr ? context->contentScaleFactor() : 1.0f;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    float measured[2] = {0, 0};
    canvasMeasure(utf8.c_str(), cssFont(font, pixelSize).c_str(), measured);
    return engine::Size(measured[0] / scale, measured[1] / scale);
}

}  // namespace klondike::web
