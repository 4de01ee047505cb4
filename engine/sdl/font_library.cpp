#include "engine/sdl/font_library.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/log.h"

namespace engine {

namespace {

// Families that stand for "whatever the system prefers"; fontconfig resolves them by aliases.
constexpr std::array<std::string_view, 6> kGenericFamilies = {"",      "sans-serif", "sans",
                                                              "serif", "monospace",  "system-ui"};

// CJK families with proportional Latin letters, preferred over the generic fallback match
// (which tends to pick a font with fixed-width Latin).
constexpr std::array<const char*, 3> kPreferredFallbacks = {"VL PGothic", "IPAPGothic",
                                                            "Noto Sans CJK JP"};

bool isGeneric(const std::string& family) {
    for (auto generic : kGenericFamilies) {
        if (family == generic) {
            return true;
        }
    }
    return false;
}

bool isFontFile(const std::string& name) {
    auto ext = std::filesystem::path(name).extension().string();
    if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec);
}

bool familyInstalled(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    bool found = set != nullptr && set->nfont > 0;
    if (set != nullptr) {
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// Fills face and charset from the best match of pattern (which it consumes).
bool matchPattern(FcPattern* pattern, FontFace& face, FcCharSet*& charset) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return false;
    }
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
    if (ok) {
        face.file = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            face.index = index;
        }
        FcChar8* family = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
            face.family = reinterpret_cast<const char*>(family);
        }
        FcCharSet* set = nullptr;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &set) == FcResultMatch && set != nullptr) {
            charset = FcCharSetCopy(set);
        }
    }
    FcPatternDestroy(match);
    return ok;
}

FcPattern* familyPattern(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    return pattern;
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes decode as U+FFFD.
uint32_t nextCodepoint(const std::string& text, size_t& i) {
    auto lead = static_cast<unsigned char>(text[i++]);
    int extra = 0;
    uint32_t cp = lead;
    if (lead >= 0xf0 && lead < 0xf8) {
        extra = 3;
        cp = lead & 0x07;
    } else if (lead >= 0xe0) {
        extra = lead < 0xf0 ? 2 : -1;
        cp = lead & 0x0f;
    } else if (lead >= 0xc0) {
        extra = 1;
        cp = lead & 0x1f;
    } else if (lead >= 0x80) {
        extra = -1;
    }
    if (extra < 0) {
        return 0xfffd;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
            return 0xfffd;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    }
    return cp;
}

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        log("fonts: SDL_ttf could not start: %s", TTF_GetError());
    }
}

void FontLibrary::prepare() {
    if (prepared_) {
        return;
    }
    prepared_ = true;
    FcInit();
    fallback();
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    for (auto& [name, entry] : families_) {
        if (entry.charset != nullptr) {
            FcCharSetDestroy(entry.charset);
        }
    }
    if (fallback_.charset != nullptr) {
        FcCharSetDestroy(fallback_.charset);
    }
    TTF_Quit();
}

const FontLibrary::Candidate& FontLibrary::candidate(const std::string& family) {
    prepare();
    auto found = families_.find(family);
    if (found != families_.end()) {
        return found->second;
    }
    Candidate entry;
    if (isFontFile(family)) {
        entry.face.file = family;
        entry.face.family = family;
        entry.installed = true;
        FcPattern* query =
            FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(family.c_str()), 0, nullptr, nullptr);
        if (query != nullptr) {
            FcCharSet* set = nullptr;
            if (FcPatternGetCharSet(query, FC_CHARSET, 0, &set) == FcResultMatch) {
                entry.charset = FcCharSetCopy(set);
            }
            FcPatternDestroy(query);
        }
    } else if (isGeneric(family) || familyInstalled(family)) {
        const char* name = family.empty() ? "sans-serif" : family.c_str();
        entry.installed = matchPattern(familyPattern(name), entry.face, entry.charset);
    }
    return families_.emplace(family, entry).first->second;
}

const FontLibrary::Candidate& FontLibrary::fallback() {
    if (fallbackResolved_) {
        return fallback_;
    }
    fallbackResolved_ = true;
    prepare();
    for (const char* family : kPreferredFallbacks) {
        if (familyInstalled(family) &&
            matchPattern(familyPattern(family), fallback_.face, fallback_.charset)) {
            fallback_.installed = true;
            return fallback_;
        }
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFallbackPattern));
    fallback_.installed =
        pattern != nullptr && matchPattern(pattern, fallback_.face, fallback_.charset);
    if (!fallback_.installed) {
        log("fonts: no font matches %s", kFallbackPattern);
    }
    return fallback_;
}

bool FontLibrary::covers(const Candidate& candidate, const std::string& utf8) {
    if (candidate.charset == nullptr) {
        return true;  // nothing known about it: trust it
    }
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = nextCodepoint(utf8, i);
        if (cp < 0x20) {
            continue;  // line breaks and tabs are not drawn
        }
        if (!FcCharSetHasChar(candidate.charset, cp)) {
            return false;
        }
    }
    return true;
}

FontFace FontLibrary::faceFor(const std::string& family, const std::string& utf8) {
    const Candidate& named = candidate(family);
    if (named.installed && covers(named, utf8)) {
        return named.face;
    }
    const Candidate& backup = fallback();
    if (backup.installed) {
        return backup.face;
    }
    return named.face;
}

TTF_Font* FontLibrary::open(const FontFace& face, int pixelSize) {
    if (face.file.empty() || pixelSize <= 0) {
        return nullptr;
    }
    auto key = std::make_tuple(face.file, face.index, pixelSize);
    auto found = open_.find(key);
    if (found != open_.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (font == nullptr) {
        log("fonts: cannot open %s: %s", face.file.c_str(), TTF_GetError());
    }
    open_.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::fontFor(const std::string& family, const std::string& utf8, int pixelSize) {
    return open(faceFor(family, utf8), pixelSize);
}

}  // namespace engine
