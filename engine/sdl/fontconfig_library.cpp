/*
 * Loads fontconfig at run time and hands out a table of its entry points. The first get() runs
 * open(), which binds the symbols one after another into a fresh FontconfigLibrary and gives the
 * table out only if all of them were found. Later calls return that same result, so callers test
 * one pointer for null and can then use any member.
 */
#include "engine/sdl/fontconfig_library.h"

#include <memory>

#include "engine/sdl/shared_library.h"

namespace engine {

namespace {

constexpr const char* kLibraryNames[] = {"libfontconfig.so.1", "libfontconfig.so"};

std::unique_ptr<FontconfigLibrary> open() {
    SharedLibrary library(kLibraryNames);
    auto api = std::make_unique<FontconfigLibrary>();
    // The && chain stops at the first symbol that cannot be bound, leaving the later members null;
    // such a half-filled table is dropped below and never reaches a caller.
    bool ok = library.bind("FcInit", api->init) &&
              library.bind("FcPatternCreate", api->patternCreate) &&
              library.bind("FcPatternDestroy", api->patternDestroy) &&
              library.bind("FcPatternAddString", api->patternAddString) &&
              library.bind("FcPatternGetString", api->patternGetString) &&
              library.bind("FcPatternGetInteger", api->patternGetInteger) &&
              library.bind("FcPatternGetCharSet", api->patternGetCharSet) &&
              library.bind("FcObjectSetCreate", api->objectSetCreate) &&
              library.bind("FcObjectSetAdd", api->objectSetAdd) &&
              library.bind("FcObjectSetDestroy", api->objectSetDestroy) &&
              library.bind("FcFontList", api->fontList) &&
              library.bind("FcFontSetDestroy", api->fontSetDestroy) &&
              library.bind("FcConfigSubstitute", api->configSubstitute) &&
              library.bind("FcDefaultSubstitute", api->defaultSubstitute) &&
              library.bind("FcFontMatch", api->fontMatch) &&
              library.bind("FcFreeTypeQuery", api->freeTypeQuery) &&
              library.bind("FcNameParse", api->nameParse) &&
              library.bind("FcCharSetFirstPage", api->charSetFirstPage) &&
              library.bind("FcCharSetNextPage", api->charSetNextPage) &&
              library.bind("FcConfigGetConfigFiles", api->configGetConfigFiles) &&
              library.bind("FcConfigGetFontDirs", api->configGetFontDirs) &&
              library.bind("FcConfigGetCacheDirs", api->configGetCacheDirs) &&
              library.bind("FcStrListNext", api->strListNext) &&
              library.bind("FcStrListDone", api->strListDone);
    if (!ok) {
        return nullptr;
    }
    library.keep();  // loaded for the life of the process
    return api;
}

}  // namespace

const FontconfigLibrary* FontconfigLibrary::get() {
    // A function-local static is initialised once, even when several threads call at the same
    // time. A null result is kept as well, so a failed load is not tried again.
    static const std::unique_ptr<FontconfigLibrary> library = open();
    return library.get();
}

}  // namespace engine
