/*
 * Takes the width of the widest line and the height of all lines from SDL_ttf, or Label's estimate
 * where no font opens.
 */
#include "engine/sdl/sdl_font_backend.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/context.h"
#include "engine/label.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/ttf_library.h"

namespace engine {

Size SdlFontBackend::measure(const std::string& utf8, const std::string& font, float size) {
    Context* context = Context::currentOrNull();
    float scale = context != nullptr ? context->contentScaleFactor() : 1.0f;
    int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    TTF_Font* ttf = fonts_.fontFor(font, utf8, pixelSize);
    if (ttf == nullptr) {
        return Label::estimateSize(utf8, size);
    }
    const TtfLibrary& api = *fonts_.ttf();  // there when a font opened
    int width = 0;
    int lines = 0;
    std::istringstream text(utf8);
    std::string line;
    // An empty text yields no line here and is counted as one below; a final newline adds none.
    // Blank lines add height but no width.
    while (std::getline(text, line)) {
        int w = 0, h = 0;
        if (!line.empty() && api.sizeUtf8(ttf, line.c_str(), &w, &h) == 0) {
            width = std::max(width, w);
        }
        ++lines;
    }
    lines = std::max(lines, 1);
    int height = lines == 1 ? api.fontHeight(ttf) : lines * api.fontLineSkip(ttf);
    // At scale 1.5, a width of 90 pixels comes back as 60.
    return Size(width / scale, height / scale);
}

}  // namespace engine
