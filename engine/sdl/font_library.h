#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/font_face.h"
#include "engine/sdl/font_face_cache.h"

typedef struct _TTF_Font TTF_Font;
typedef struct _FcPattern FcPattern;

namespace engine {

struct FontconfigLibrary;
struct TtfLibrary;

// Finds system fonts by family name through fontconfig and opens them with SDL2_ttf.
// A family that is not installed, or that lacks a character of the text, gives way to a
// CJK-capable fallback, so that Japanese text always shows real glyphs.
// Both libraries are opened when first needed (SDL2_ttf by prepare(), fontconfig by the first
// look-up that the cache file, if any, cannot answer).
class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Keeps the faces it looks up in file, and takes them from there while the font
    // configuration is unchanged (see FontFaceCache). Set it before prepare().
    void setCacheFile(std::string file) { cache_ = FontFaceCache(std::move(file)); }

    // Opens SDL2_ttf and finds the fallback: from the cache file, or else by loading the
    // system's font configuration (done on first use otherwise). It may run on another thread
    // while nothing else uses the library.
    void prepare();

    // The face that draws utf8 in family. A family given as the path of an existing
    // .ttf/.otf/.ttc file is used as it is.
    FontFace faceFor(const std::string& family, const std::string& utf8);

    // The face opened at pixelSize (cached, owned by the library); null when it cannot be opened.
    TTF_Font* open(const FontFace& face, int pixelSize);

    // The font for the text at pixelSize: open(faceFor(family, utf8), pixelSize).
    TTF_Font* fontFor(const std::string& family, const std::string& utf8, int pixelSize);

    // SDL2_ttf's functions, for drawing and measuring with the fonts it opened; null when
    // SDL2_ttf cannot be loaded (then no font opens).
    const TtfLibrary* ttf();

    // Whether the font configuration has been loaded (false while the cache file answers).
    bool usedFontconfig() const { return fontconfigReady_; }

    // The pattern the fallback is matched with.
    static constexpr const char* kFallbackPattern = "sans-serif:lang=ja";

  private:
    struct Candidate {
        FontFace face;
        bool coverageKnown = false;  // false: nothing known, trusted with any text
        Coverage coverage;
        bool installed = false;
    };

    const FontconfigLibrary* fontconfig();
    const Candidate& candidate(const std::string& family);
    const Candidate& fallback();
    Candidate resolve(const std::string& family);
    Candidate resolveFallback();
    bool familyInstalled(const std::string& family);
    bool matchPattern(FcPattern* pattern, Candidate& out);
    static bool covers(const Candidate& candidate, const std::string& utf8);
    bool loadCache();
    void storeCache();

    const TtfLibrary* ttf_ = nullptr;
    bool ttfStarted_ = false;
    bool prepared_ = false;
    const FontconfigLibrary* fc_ = nullptr;
    bool fontconfigTried_ = false;
    bool fontconfigReady_ = false;
    FontFaceCache cache_;
    std::map<std::string, Candidate> families_;
    Candidate fallback_;
    bool fallbackResolved_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};

}  // namespace engine
