#pragma once

#include <SDL_ttf.h>

namespace engine {

// SDL2_ttf, opened when the fonts are first prepared rather than at program start: with FreeType,
// HarfBuzz and what they pull in it costs milliseconds of every start, and the window host
// prepares its fonts on a thread while the window opens.
struct TtfLibrary {
    decltype(&TTF_Init) init;
    decltype(&TTF_Quit) quit;
    decltype(&TTF_OpenFontIndex) openFontIndex;
    decltype(&TTF_CloseFont) closeFont;
    decltype(&TTF_SizeUTF8) sizeUtf8;
    decltype(&TTF_FontHeight) fontHeight;
    decltype(&TTF_FontLineSkip) fontLineSkip;
    decltype(&TTF_RenderUTF8_Blended) renderBlended;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped;
    decltype(&TTF_SetFontWrappedAlign) setFontWrappedAlign;

    // The library, loaded on the first call; null when it cannot be found.
    static const TtfLibrary* get();
};

}  // namespace engine
