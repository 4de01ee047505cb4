#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcCharSet FcCharSet;

namespace engine {

// One font file face as fontconfig names it.
struct FontFace {
    std::string file;    // path of the font file
    int index = 0;       // face inside a collection (.ttc)
    std::string family;  // family name of the face
};

// Finds system fonts by family name through fontconfig and opens them with SDL2_ttf.
// A family that is not installed, or that lacks a character of the text, gives way to a
// CJK-capable fallback, so that Japanese text always shows real glyphs.
class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    // Loads the system's font configuration and finds the fallback (done on first use
    // otherwise). It may run on another thread while nothing else uses the library.
    void prepare();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face that draws utf8 in family. A family given as the path of an existing
    // .ttf/.otf/.ttc file is used as it is.
    FontFace faceFor(const std::string& family, const std::string& utf8);

    // The face opened at pixelSize (cached, owned by the library); null when it cannot be opened.
    TTF_Font* open(const FontFace& face, int pixelSize);

    // The font for the text at pixelSize: open(faceFor(family, utf8), pixelSize).
    TTF_Font* fontFor(const std::string& family, const std::string& utf8, int pixelSize);

    // The pattern the fallback is matched with.
    static constexpr const char* kFallbackPattern = "sans-serif:lang=ja";

  private:
    struct Candidate {
        FontFace face;
        FcCharSet* charset = nullptr;  // owned copy, null when unknown
        bool installed = false;
    };

    const Candidate& candidate(const std::string& family);
    const Candidate& fallback();
    static bool covers(const Candidate& candidate, const std::string& utf8);

    bool prepared_ = false;
    std::map<std::string, Candidate> families_;
    Candidate fallback_;
    bool fallbackResolved_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};

}  // namespace engine
