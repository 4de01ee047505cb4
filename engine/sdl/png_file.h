#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes width x height pixels (0x00RRGGBB, rows from the top) as an 8-bit RGB PNG. Each row is
// stored as its difference from the row above (PNG's "up" filter, which turns the table's flat
// colours into zeros) and the whole image compressed at zlib's fastest level: a frame of a phone
// screen takes a few milliseconds instead of tens. False when the file cannot be written or zlib
// is missing.
bool writeRgbPng(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace engine
