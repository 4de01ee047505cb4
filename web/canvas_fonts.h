#pragma once

#include <string>

#include "engine/font_backend.h"

namespace klondike::web {

// Label text measured with the page's canvas text, in the font the game asks for, with the
// desktop's faces and a Japanese face as fallbacks (the browser falls back glyph by glyph).
class CanvasFonts : public engine::FontBackend {
  public:
    engine::Size measure(const std::string& utf8, const std::string& font, float size) override;

    // The CSS font list for font at pixelSize.
    static std::string cssFont(const std::string& font, int pixelSize);
};

}  // namespace klondike::web
