#pragma once

#include <fontconfig/fontconfig.h>

namespace engine {

// fontconfig, opened only when a font has to be looked up: most starts find their faces in the
// font library's cache file and never load it (nor the font configuration, which takes over
// ten milliseconds to read).
struct FontconfigLibrary {
    decltype(&FcInit) init;
    decltype(&FcPatternCreate) patternCreate;
    decltype(&FcPatternDestroy) patternDestroy;
    decltype(&FcPatternAddString) patternAddString;
    decltype(&FcPatternGetString) patternGetString;
    decltype(&FcPatternGetInteger) patternGetInteger;
    decltype(&FcPatternGetCharSet) patternGetCharSet;
    decltype(&FcObjectSetCreate) objectSetCreate;
    decltype(&FcObjectSetAdd) objectSetAdd;
    decltype(&FcObjectSetDestroy) objectSetDestroy;
    decltype(&FcFontList) fontList;
    decltype(&FcFontSetDestroy) fontSetDestroy;
    decltype(&FcConfigSubstitute) configSubstitute;
    decltype(&FcDefaultSubstitute) defaultSubstitute;
    decltype(&FcFontMatch) fontMatch;
    decltype(&FcFreeTypeQuery) freeTypeQuery;
    decltype(&FcNameParse) nameParse;
    decltype(&FcCharSetFirstPage) charSetFirstPage;
    decltype(&FcCharSetNextPage) charSetNextPage;
    decltype(&FcConfigGetConfigFiles) configGetConfigFiles;
    decltype(&FcConfigGetFontDirs) configGetFontDirs;
    decltype(&FcConfigGetCacheDirs) configGetCacheDirs;
    decltype(&FcStrListNext) strListNext;
    decltype(&FcStrListDone) strListDone;

    // The library, loaded on the first call; null when it cannot be found.
    static const FontconfigLibrary* get();
};

}  // namespace engine
