#pragma once

#include <string>

#include "engine/picture.h"

namespace engine {

// Reads a PNG file (libpng, else SDL2_image) or a JPEG file (SDL2_image) into premultiplied
// pixels; false when it cannot.
bool loadPicture(const std::string& path, Picture& out);

// Writes pixels (premultiplied) as an RGBA PNG with straight alpha; false when it cannot.
bool savePicturePng(const Picture& picture, const std::string& path);

}  // namespace engine
