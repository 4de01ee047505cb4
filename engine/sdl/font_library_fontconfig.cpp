// The font library's look-ups through fontconfig, and what its cache file depends on.
#include "engine/sdl/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/log.h"
#include "engine/sdl/fontconfig_library.h"

namespace engine {

namespace {

// Families that stand for "whatever the system prefers"; fontconfig resolves them by aliases.
constexpr std::array<std::string_view, 6> kGenericFamilies = {"",      "sans-serif", "sans",
                                                              "serif", "monospace",  "system-ui"};

// CJK families with proportional Latin letters, preferred over the generic fallback match
// (which tends to pick a font with fixed-width Latin).
constexpr std::array<const char*, 3> kPreferredFallbacks = {"VL PGothic", "IPAPGothic",
                                                            "Noto Sans CJK JP"};

// The comparison is exact, case included. resolve() lets these names skip familyInstalled(),
// because an alias need not be the name of an installed family.
bool isGeneric(const std::string& family) {
    for (auto generic : kGenericFamilies) {
        if (family == generic) {
            return true;
        }
    }
    return false;
}

// The extension is compared with case, so a name ending in ".TTF" is treated as a family name.
// With the error code, a path that cannot be examined gives false instead of an exception.
bool isFontFile(const std::string& name) {
    auto ext = std::filesystem::path(name).extension().string();
    if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec);
}

// The characters of a fontconfig character set, as ranges.
Coverage coverageOf(const FontconfigLibrary& fc, const FcCharSet* set) {
    Coverage out;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    // Pages arrive in ascending order, each a bitmap of FC_CHARSET_MAP_SIZE 32-bit words starting
    // at code point base. That order is what makes the result sorted, as hasCodePoint() requires.
    for (FcChar32 base = fc.charSetFirstPage(set, map, &next); base != FC_CHARSET_DONE;
         base = fc.charSetNextPage(set, map, &next)) {
        for (uint32_t word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
            for (uint32_t bit = 0; bit < 32; ++bit) {
                if ((map[word] & (1u << bit)) == 0) {
                    continue;
                }
                // For base 0x3000, word 2 and bit 2 this is 0x3000 + 64 + 2 = 0x3042.
                const uint32_t cp = base + word * 32 + bit;
                // A code point right after the last range extends it, across word and page borders
                // too: 41, 42 and 44 (hexadecimal) become 41-42 and 44-44.
                if (!out.empty() && out.back()[1] + 1 == cp) {
                    out.back()[1] = cp;
                } else {
                    out.push_back({cp, cp});
                }
            }
        }
    }
    return out;
}

// Appends the strings of a fontconfig list to out and releases the list.
void appendAll(const FontconfigLibrary& fc, FcStrList* list, std::vector<std::string>& out) {
    if (list == nullptr) {
        return;
    }
    while (FcChar8* item = fc.strListNext(list)) {
        // The string is copied because it belongs to the list, which is released below.
        out.emplace_back(reinterpret_cast<const char*>(item));
    }
    fc.strListDone(list);
}

// Where a user's own font configuration and fonts would be, whether they exist or not: one
// created later changes what fontconfig finds.
std::vector<std::string> userFontPlaces() {
    std::vector<std::string> places;
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string homeDir = home != nullptr ? home : "";
    // A variable set to nothing counts as unset. With HOME=/h and no XDG variables, the places
    // start with /h/.config and /h/.local/share.
    const std::string configDir =
        config != nullptr && *config != '\0' ? config : homeDir + "/.config";
    const std::string dataDir = data != nullptr && *data != '\0' ? data : homeDir + "/.local/share";
    places.push_back(configDir + "/fontconfig");
    places.push_back(configDir + "/fontconfig/fonts.conf");
    places.push_back(configDir + "/fontconfig/conf.d");
    places.push_back(dataDir + "/fonts");
    if (!homeDir.empty()) {
        places.push_back(homeDir + "/.fonts.conf");
        places.push_back(homeDir + "/.fonts.conf.d");
        places.push_back(homeDir + "/.fonts");
    }
    return places;
}

}  // namespace

// Tries to open fontconfig once and remembers the outcome, so a missing library is logged a single
// time and later calls return null at once. Methods that use fc_ directly rely on this having
// returned non-null before.
const FontconfigLibrary* FontLibrary::fontconfig() {
    if (fontconfigTried_) {
        return fc_;
    }
    fontconfigTried_ = true;
    fc_ = FontconfigLibrary::get();
    if (fc_ == nullptr) {
        log("fonts: fontconfig cannot be loaded; only font files named by path are found");
        return nullptr;
    }
    fc_->init();
    // storeCache() writes nothing until this is set, so a run answered wholly by the cache file
    // leaves that file alone.
    fontconfigReady_ = true;
    return fc_;
}

// Lists the fonts of the family instead of matching it, since a match offers the nearest
// substitute for a family that is absent and so cannot tell whether it is installed. fontconfig()
// must have succeeded first.
bool FontLibrary::familyInstalled(const std::string& family) {
    const FontconfigLibrary& fc = *fc_;
    FcPattern* pattern = fc.patternCreate();
    fc.patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = fc.objectSetCreate();
    fc.objectSetAdd(objects, FC_FAMILY);
    FcFontSet* set = fc.fontList(nullptr, pattern, objects);
    bool found = set != nullptr && set->nfont > 0;
    if (set != nullptr) {
        fc.fontSetDestroy(set);
    }
    fc.objectSetDestroy(objects);
    fc.patternDestroy(pattern);
    return found;
}

// Takes over the pattern and destroys it on success and failure alike, so a caller must not use or
// release it afterwards. Returns false, with out unchanged, when there is no match or the match
// names no file.
bool FontLibrary::matchPattern(FcPattern* pattern, Candidate& out) {
    const FontconfigLibrary& fc = *fc_;
    // Both substitutions have to come before the match: the first applies the configuration's
    // rules, aliases among them, and the second fills in defaults for what is still unset.
    fc.configSubstitute(nullptr, pattern, FcMatchPattern);
    fc.defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.fontMatch(nullptr, pattern, &result);
    fc.patternDestroy(pattern);
    if (match == nullptr) {
        return false;
    }
    // The strings and the character set fetched below belong to the match, so they are copied or
    // converted before it is destroyed.
    FcChar8* file = nullptr;
    bool ok = fc.patternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
    if (ok) {
        out.face.file = reinterpret_cast<const char*>(file);
        int index = 0;
        if (fc.patternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            out.face.index = index;
        }
        FcChar8* family = nullptr;
        if (fc.patternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
            out.face.family = reinterpret_cast<const char*>(family);
        }
        // Without a character set coverageKnown stays false, and covers() then accepts the face
        // for any text.
        FcCharSet* set = nullptr;
        if (fc.patternGetCharSet(match, FC_CHARSET, 0, &set) == FcResultMatch && set != nullptr) {
            out.coverage = coverageOf(fc, set);
            out.coverageKnown = true;
        }
    }
    fc.patternDestroy(match);
    return ok;
}

// An existing font file is taken as it is and counts as installed even without fontconfig, which
// only adds its coverage. Any other name needs fontconfig. An entry returned with installed false
// makes faceFor() turn to the fallback.
FontLibrary::Candidate FontLibrary::resolve(const std::string& family) {
    Candidate entry;
    if (isFontFile(family)) {
        entry.face.file = family;
        entry.face.family = family;
        entry.installed = true;
        if (const FontconfigLibrary* fc = fontconfig()) {
            // Asks about face 0 of the file, the same face that entry.face.index selects by
            // default, so the coverage belongs to the face that is opened. The returned pattern is
            // owned here and must be destroyed.
            FcPattern* query = fc->freeTypeQuery(reinterpret_cast<const FcChar8*>(family.c_str()),
                                                 0, nullptr, nullptr);
            if (query != nullptr) {
                FcCharSet* set = nullptr;
                if (fc->patternGetCharSet(query, FC_CHARSET, 0, &set) == FcResultMatch &&
                    set != nullptr) {
                    entry.coverage = coverageOf(*fc, set);
                    entry.coverageKnown = true;
                }
                fc->patternDestroy(query);
            }
        }
    } else if (fontconfig() != nullptr && (isGeneric(family) || familyInstalled(family))) {
        // The empty name is replaced only for the query; candidate() still files the result under
        // the empty name.
        const char* name = family.empty() ? "sans-serif" : family.c_str();
        FcPattern* pattern = fc_->patternCreate();
        fc_->patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
        // The call fills in the face and its coverage as well. For a generic name, face.family
        // becomes the family that was matched, not the one asked for.
        entry.installed = matchPattern(pattern, entry);
    }
    return entry;
}

// Tries the preferred families in order and takes the first that is installed and matches, then
// the general pattern. Without fontconfig the result is an empty candidate that is not installed.
FontLibrary::Candidate FontLibrary::resolveFallback() {
    Candidate out;
    const FontconfigLibrary* fc = fontconfig();
    if (fc == nullptr) {
        return out;
    }
    for (const char* family : kPreferredFallbacks) {
        // Needed because matching an absent family would succeed with some other font, which would
        // then pass as the preferred one.
        if (!familyInstalled(family)) {
            continue;
        }
        FcPattern* pattern = fc->patternCreate();
        fc->patternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        Candidate preferred;
        if (matchPattern(pattern, preferred)) {
            preferred.installed = true;
            return preferred;
        }
    }
    // The text is parsed into a family and a language, so fontconfig weighs support for Japanese
    // in the match. A null pattern must not reach matchPattern(), hence the test before the call.
    FcPattern* pattern = fc->nameParse(reinterpret_cast<const FcChar8*>(kFallbackPattern));
    out.installed = pattern != nullptr && matchPattern(pattern, out);
    if (!out.installed) {
        log("fonts: no font matches %s", kFallbackPattern);
    }
    return out;
}

// Rewrites the whole file from what is in memory, after the fallback or a new family was resolved.
// Families taken from an earlier file are in families_ too, so they are written again along with
// the new one.
void FontLibrary::storeCache() {
    // Only what fontconfig answered is worth keeping, with the state it answered from.
    if (!cache_.enabled() || !fontconfigReady_ || !fallbackResolved_) {
        return;
    }
    auto cached = [](const Candidate& entry, bool isFallback, const std::string& request) {
        CachedFace face;
        face.fallback = isFallback;
        face.request = request;
        face.installed = entry.installed;
        face.face = entry.face;
        face.coverageKnown = entry.coverageKnown;
        face.coverage = entry.coverage;
        return face;
    };
    // The fallback always goes in, found or not, because loadCache() refuses a file without one.
    // Its request is left empty, as the flag alone identifies it.
    std::vector<CachedFace> faces{cached(fallback_, true, "")};
    std::vector<std::string> dependencies = userFontPlaces();
    for (const auto& [family, entry] : families_) {
        faces.push_back(cached(entry, false, family));
    }
    for (const CachedFace& face : faces) {
        // A family that was not found has no file to watch; its entry is still kept, so the next
        // start need not ask for it again.
        if (!face.face.file.empty()) {
            dependencies.push_back(face.face.file);
        }
    }
    std::vector<std::string> configFiles;
    appendAll(*fc_, fc_->configGetConfigFiles(nullptr), configFiles);
    for (const std::string& file : configFiles) {
        dependencies.push_back(file);
        // The folder too: a file added to a folder of configuration files (conf.d) is read.
        dependencies.push_back(std::filesystem::path(file).parent_path().string());
    }
    appendAll(*fc_, fc_->configGetFontDirs(nullptr), dependencies);
    appendAll(*fc_, fc_->configGetCacheDirs(nullptr), dependencies);
    // Configuration files in one folder add that folder repeatedly, and load() would examine it
    // each time. The sort comes first because unique() drops only neighbouring duplicates.
    std::sort(dependencies.begin(), dependencies.end());
    dependencies.erase(std::unique(dependencies.begin(), dependencies.end()), dependencies.end());
    // The result is ignored: if nothing can be written, the faces in memory still serve this run.
    cache_.store(faces, dependencies);
}

}  // namespace engine
