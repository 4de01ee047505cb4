/*
 * Chooses a face for a text and opens it at a pixel size. fontFor() asks faceFor(), which tries
 * the named family and then the fallback, and passes the face to open(). Families, the fallback
 * and opened fonts are each remembered, failures included, so a question is worked out once.
 * prepare() comes before any look-up, because it may fill the families and the fallback from the
 * cache file.
 */
#include "engine/sdl/font_library.h"

#include <SDL_ttf.h>

#include <cstdint>

#include "engine/log.h"
#include "engine/sdl/ttf_library.h"

namespace engine {

namespace {

// Decodes one UTF-8 sequence at text[i], advancing i; malformed bytes decode as U+FFFD.
uint32_t nextCodepoint(const std::string& text, size_t& i) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and the range
    // tests below would fail.
    auto lead = static_cast<unsigned char>(text[i++]);
    int extra = 0;
    uint32_t cp = lead;
    if (lead >= 0xf0 && lead < 0xf8) {
        extra = 3;
        cp = lead & 0x07;
    } else if (lead >= 0xe0) {
        // Bytes from 0xf8 up miss the first test and land here, where -1 marks them as malformed.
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
        // The byte that breaks a sequence is not consumed, so decoding resumes at it: e3 41 gives
        // U+FFFD and then "A".
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) {
            return 0xfffd;
        }
        // Each continuation byte adds six bits: e3 81 82 starts as 3, becomes 0xc1 and ends as
        // 0x3042.
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    }
    return cp;
}

}  // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Failed opens are kept as null and are skipped. The fonts must be closed before SDL_ttf is
    // shut down.
    for (auto& [key, font] : open_) {
        if (font != nullptr) {
            ttf_->closeFont(font);
        }
    }
    if (ttfStarted_) {
        ttf_->quit();
    }
}

void FontLibrary::prepare() {
    if (prepared_) {
        return;
    }
    // Set before the work starts, because fallback() below calls prepare() again and has to return
    // at once.
    prepared_ = true;
    ttf_ = TtfLibrary::get();
    if (ttf_ == nullptr) {
        log("fonts: SDL_ttf cannot be loaded; no label is drawn");
    } else if (ttf_->init() != 0) {
        log("fonts: SDL_ttf could not start: %s", TTF_GetError());
    } else {
        ttfStarted_ = true;
    }
    // Runs even when SDL_ttf did not start: faces can still be found, though open() then returns
    // null.
    if (!loadCache()) {
        fallback();
    }
}

const TtfLibrary* FontLibrary::ttf() {
    prepare();
    return ttfStarted_ ? ttf_ : nullptr;
}

const FontLibrary::Candidate& FontLibrary::candidate(const std::string& family) {
    prepare();
    // A family that was not found is remembered too. The returned reference stays valid while
    // further families are added, since std::map does not move its elements.
    auto found = families_.find(family);
    if (found != families_.end()) {
        return found->second;
    }
    const Candidate& entry = families_.emplace(family, resolve(family)).first->second;
    storeCache();
    return entry;
}

const FontLibrary::Candidate& FontLibrary::fallback() {
    if (fallbackResolved_) {
        return fallback_;
    }
    // Set before prepare(), which can call back into this method; the two flags together stop
    // endless recursion.
    fallbackResolved_ = true;
    prepare();
    fallback_ = resolveFallback();
    storeCache();
    return fallback_;
}

bool FontLibrary::loadCache() {
    std::vector<CachedFace> faces;
    if (!cache_.enabled() || !cache_.load(faces)) {
        return false;
    }
    // Everything is gathered in locals and taken over only if a fallback was among the faces, so a
    // refused file leaves the library's state as it was.
    std::map<std::string, Candidate> families;
    Candidate backup;
    bool haveFallback = false;
    for (CachedFace& face : faces) {
        Candidate entry;
        entry.face = std::move(face.face);
        entry.installed = face.installed;
        entry.coverageKnown = face.coverageKnown;
        entry.coverage = std::move(face.coverage);
        if (face.fallback) {
            backup = std::move(entry);
            haveFallback = true;
        } else {
            families[face.request] = std::move(entry);
        }
    }
    if (!haveFallback) {
        return false;
    }
    families_ = std::move(families);
    fallback_ = std::move(backup);
    fallbackResolved_ = true;
    return true;
}

// One missing character is enough to reject the face for the whole text, so a text is never split
// between two fonts.
bool FontLibrary::covers(const Candidate& candidate, const std::string& utf8) {
    if (!candidate.coverageKnown) {
        return true;  // nothing known about it: trust it
    }
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = nextCodepoint(utf8, i);
        if (cp < 0x20) {
            continue;  // line breaks and tabs are not drawn
        }
        if (!hasCodePoint(candidate.coverage, cp)) {
            return false;
        }
    }
    return true;
}

FontFace FontLibrary::faceFor(const std::string& family, const std::string& utf8) {
    // The order is: the named family if it covers the text, then the fallback, then the named face
    // again even with characters missing. If neither was found, the face has an empty file name
    // and open() returns null.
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
    if (face.file.empty() || pixelSize <= 0 || ttf() == nullptr) {
        return nullptr;
    }
    auto key = std::make_tuple(face.file, face.index, pixelSize);
    auto found = open_.find(key);
    if (found != open_.end()) {
        return found->second;
    }
    TTF_Font* font = ttf_->openFontIndex(face.file.c_str(), pixelSize, face.index);
    if (font == nullptr) {
        log("fonts: cannot open %s: %s", face.file.c_str(), TTF_GetError());
    }
    // Null is stored as well, so a face that cannot be opened is neither retried nor logged again
    // at this size.
    open_.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::fontFor(const std::string& family, const std::string& utf8, int pixelSize) {
    return open(faceFor(family, utf8), pixelSize);
}

}  // namespace engine
