#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

// Path of a file of the built pack (an absolute name is taken as it is).
std::filesystem::path packPath(const std::string& name);

// The whole file, empty when it cannot be read.
std::vector<std::uint8_t> readFile(const std::string& name);

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// A picture of the pack decoded to RGBA.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Pixel at(int x, int y) const;
    // Number of pixels in the rectangle (pixels, from the top left) that satisfy the test.
    template <typename Test>
    int count(int x0, int y0, int w, int h, Test test) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                n += test(at(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
};

// Decodes a PNG or JPEG of the pack; nullopt (with the reason in error) when it cannot.
std::optional<Picture> loadPicture(const std::string& name, std::string* error = nullptr);

}  // namespace assets_test
