/*
 * Has the page draw a label's text and keeps the result as a picture in a cache keyed by text,
 * font and pixel size. A lookup stamps its entry with the current frame number. endFrame advances
 * that number and drops entries whose stamp has grown too old.
 */
#include "web/canvas_labels.h"

#include <emscripten.h>

#include <cstdlib>

#include "web/canvas_fonts.h"

namespace klondike::web {

namespace {

// clang-format off
// Draws text in the CSS font; the coverage (one byte a pixel, malloc'ed) in *coverage and its
// size in size[0..1]; 0 when there is nothing to draw.
EM_JS(int, canvasDrawText, (const char* text, const char* font, int* size, uint8_t** coverage), {
    const drawn = Module.klondikePage.drawText(UTF8ToString(text), UTF8ToString(font));
    if (!drawn) return 0;
    const count = drawn.width * drawn.height;
    const out = _malloc(count);
    for (let i = 0; i < count; i++) HEAPU8[out + i] = drawn.pixels[i * 4 + 3];
    HEAP32[size >> 2] = drawn.width;
    HEAP32[(size >> 2) + 1] = drawn.height;
    HEAPU32[coverage >> 2] = out;
    return 1;
});
// clang-format on

}  // namespace

const engine::Picture* CanvasLabels::get(const std::string& utf8, const std::string& font,
                                         int pixelSize) {
    auto [it, added] = entries_.try_emplace(std::make_tuple(utf8, font, pixelSize));
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    if (added) {
        int size[2] = {0, 0};
        uint8_t* coverage = nullptr;
        const std::string css = CanvasFonts::cssFont(font, pixelSize);
        if (utf8.empty() || canvasDrawText(utf8.c_str(), css.c_str(), size, &coverage) == 0) {
            // Remembered as well, so a text with nothing to draw is not sent to the page again
            // while its entry lives.
            entry.empty = true;
        } else {
            engine::Picture& picture = entry.picture;
            picture.width = size[0];
            picture.height = size[1];
            picture.pixels.resize(static_cast<size_t>(size[0]) * size[1]);
            for (size_t i = 0; i < picture.pixels.size(); ++i) {
                const uint32_t a = coverage[i];
                // Coverage 0x80 gives 0x80808080, the colour already scaled by alpha.
                picture.pixels[i] = a << 24 | a << 16 | a << 8 | a;  // white, premultiplied
            }
            std::free(coverage);
        }
    }
    // Points into the map, whose nodes stay put as others are added, so it holds until endFrame
    // erases the entry.
    return entry.empty ? nullptr : &entry.picture;
}

void CanvasLabels::endFrame() {
    ++frame_;
    // A text last used in frame 10 stays while frame_ is 130 and goes at 131.
    std::erase_if(entries_,
                  [&](const auto& item) { return frame_ - item.second.lastUsed > kKeptFrames; });
}

}  // namespace klondike::web
