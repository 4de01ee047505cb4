#pragma once

#include <string>

namespace engine {

// Reads the pixel size of a PNG or JPEG file from its header, without decoding it.
class ImageHeader {
  public:
    // True and the size when path is a readable PNG or JPEG file.
    static bool readSize(const std::string& path, int& width, int& height);
    // The same from bytes already in memory (the first part of the file is enough).
    static bool readSize(const unsigned char* data, size_t size, int& width, int& height);
};

}  // namespace engine
