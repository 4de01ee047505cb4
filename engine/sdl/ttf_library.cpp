/*
 * Fills a table of SDL2_ttf function pointers from the shared library at run time; get() hands the
 * same table to each caller.
 */
#include "engine/sdl/ttf_library.h"

#include <memory>

#include "engine/sdl/shared_library.h"

namespace engine {

namespace {

constexpr const char* kLibraryNames[] = {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf-2.0.so"};

std::unique_ptr<TtfLibrary> open() {
    SharedLibrary library(kLibraryNames);
    auto api = std::make_unique<TtfLibrary>();
    // The chain stops at the first name that fails to bind and the table is then dropped, so a
    // non-null result has every pointer set.
    bool ok = library.bind("TTF_Init", api->init) && library.bind("TTF_Quit", api->quit) &&
              library.bind("TTF_OpenFontIndex", api->openFontIndex) &&
              library.bind("TTF_CloseFont", api->closeFont) &&
              library.bind("TTF_SizeUTF8", api->sizeUtf8) &&
              library.bind("TTF_FontHeight", api->fontHeight) &&
              library.bind("TTF_FontLineSkip", api->fontLineSkip) &&
              library.bind("TTF_RenderUTF8_Blended", api->renderBlended) &&
              library.bind("TTF_RenderUTF8_Blended_Wrapped", api->renderBlendedWrapped) &&
              library.bind("TTF_SetFontWrappedAlign", api->setFontWrappedAlign);
    if (!ok) {
        return nullptr;
    }
    library.keep();  // loaded for the life of the process
    return api;
}

}  // namespace

const TtfLibrary* TtfLibrary::get() {
    // The initialiser runs once even if threads race here, and a null result is kept too, so a
    // failed load is not retried.
    static const std::unique_ptr<TtfLibrary> library = open();
    return library.get();
}

}  // namespace engine
