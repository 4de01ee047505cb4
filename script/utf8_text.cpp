/*
 * Copies text through while replacing bytes that break UTF-8 with a visible escape. validUtf8
 * walks the string and asks sequenceAt at each position how many bytes form one valid character
 * there; 0 means the byte is escaped alone.
 */
#include "script/utf8_text.h"

namespace klondike::script {

namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";

bool isContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

// The length of the valid UTF-8 sequence at text[i], or 0 when none starts there.
size_t sequenceAt(const std::string& text, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80u) {
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80u;  // the range of the byte after the lead
    unsigned char high = 0xBFu;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        length = 2;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        length = 3;
        low = lead == 0xE0u ? 0xA0u : 0x80u;   // no overlong forms
        high = lead == 0xEDu ? 0x9Fu : 0xBFu;  // no surrogates
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        length = 4;
        low = lead == 0xF0u ? 0x90u : 0x80u;
        high = lead == 0xF4u ? 0x8Fu : 0xBFu;  // nothing above U+10FFFF
    } else {
        // 0x80 to 0xC1 and 0xF5 to 0xFF cannot lead a sequence.
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (i + length > text.size() || at(i + 1) < low || at(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (!isContinuation(at(i + k))) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = sequenceAt(text, i);
        if (length > 0) {
            out.append(text, i, length);
            i += length;
        } else {
            const auto c = static_cast<unsigned char>(text[i]);
            out += "\\x";
            out += kHexDigits[c >> 4u];
            out += kHexDigits[c & 0xFu];
            // Steps over one byte only, so the bytes after a bad lead get their own try: E2 82 41
            // becomes \xE2\x82A, with the A kept.
            ++i;
        }
    }
    return out;
}

}  // namespace klondike::script
