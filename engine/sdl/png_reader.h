#pragma once

#include <string>

#include "engine/picture.h"

namespace engine {

// What became of a file given to readPngFile.
enum class PngRead {
    Read,       // its pixels are in the picture
    Elsewhere,  // not a PNG file, or libpng is missing: another decoder may read it
    Damaged,    // a PNG file that cannot be read
};

// Reads a PNG file with libpng straight into the picture's pixels, as straight-alpha 0xAARRGGBB
// (not yet premultiplied), one row after another: no second copy of a large picture is made on
// the way, as SDL_image's surface and its conversion would. Palettes, grey, transparency
// chunks, 16-bit channels (their high bytes) and interlacing come out as SDL_image gives them,
// with no gamma applied.
PngRead readPngFile(const std::string& path, Picture& out);

}  // namespace engine
