/*
 * Turns label texts into premultiplied pictures and keeps them by size, font and text. get()
 * answers from the map or renders through SDL_ttf and copies the pixels into a new entry;
 * endFrame() advances the frame counter that get() stamps on entries and erases the stale ones. A
 * returned pointer refers into the map, so it is valid only until endFrame() drops its entry.
 */
#include "engine/sdl/label_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/sdl/font_library.h"
#include "engine/sdl/ttf_library.h"

namespace engine {

namespace {

// Renders white text; several lines are centred on each other.
SDL_Surface* renderText(const TtfLibrary& ttf, TTF_Font* font, const std::string& utf8) {
    const SDL_Color white{255, 255, 255, 255};
    if (utf8.find('\n') == std::string::npos) {
        return ttf.renderBlended(font, utf8.c_str(), white);
    }
    ttf.setFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    // Wrap width 0 breaks lines only at the newlines in the text.
    return ttf.renderBlendedWrapped(font, utf8.c_str(), white, 0);
}

}  // namespace

const Picture* LabelCache::get(const std::string& utf8, const std::string& font, int pixelSize) {
    // The separators keep the fields apart: without them size 1 with font "2x" and size 12 with
    // font "x" would give the same key.
    std::string key = std::to_string(pixelSize) + '\x1f' + font + '\x1f' + utf8;
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.lastUsed = frame_;
        return found->second.drawable ? &found->second.picture : nullptr;
    }
    // Inserted before rendering, with drawable still false, so a text that fails is remembered and
    // not rendered again on every frame.
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    TTF_Font* ttf = fonts_.fontFor(font, utf8, pixelSize);
    if (ttf == nullptr || utf8.empty()) {
        return nullptr;
    }
    SDL_Surface* rendered = renderText(*fonts_.ttf(), ttf, utf8);
    if (rendered == nullptr) {
        return nullptr;  // e.g. text of zero width
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) {
        return nullptr;
    }
    Picture& picture = entry.picture;
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // pitch is in bytes and may exceed four times the width, while the destination rows are
        // packed without gaps.
        const auto* src = reinterpret_cast<const uint32_t*>(
            static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
        uint32_t* dst = &picture.pixels[static_cast<size_t>(y) * argb->w];
        for (int x = 0; x < argb->w; ++x) {
            uint32_t a = src[x] >> 24;  // white glyphs: premultiplied, every channel is alpha
            // Alpha 0x80 becomes 0x80808080.
            dst[x] = (a << 24) | (a << 16) | (a << 8) | a;
        }
    }
    SDL_FreeSurface(argb);
    entry.drawable = true;
    return &picture;
}

void LabelCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last used in frame 10 survives while frame_ is at most 130 and goes when it
        // reaches 131.
        if (frame_ - it->second.lastUsed > kKeptFrames) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
