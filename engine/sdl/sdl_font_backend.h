#pragma once

#include "engine/font_backend.h"

namespace engine {

class FontLibrary;

// Measures label text with the system fonts of a FontLibrary. Text is measured at the pixel
// size the label is drawn at (font size times the content scale) and given back in design units.
class SdlFontBackend : public FontBackend {
  public:
    explicit SdlFontBackend(FontLibrary& fonts) : fonts_(fonts) {}

    Size measure(const std::string& utf8, const std::string& font, float size) override;

  private:
    FontLibrary& fonts_;
};

}  // namespace engine
