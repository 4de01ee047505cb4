#pragma once

#include <string>

#include "engine/geometry.h"

namespace engine {

// Measures system-font text for labels (the desktop host installs one that uses real fonts).
class FontBackend {
  public:
    virtual ~FontBackend() = default;
    // The size of utf8 set in font at size (design units), in design units.
    virtual Size measure(const std::string& utf8, const std::string& font, float size) = 0;
};

}  // namespace engine
