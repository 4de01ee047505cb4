/*
 * Loads a PNG or JPEG through stb_image and repacks it as premultiplied 0xAARRGGBB pixels; a
 * failed load returns false and leaves out untouched.
 */
#include "engine/stb/stb_picture_decoder.h"

#include <cstdint>

#include "engine/picture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace engine {

bool StbPictureDecoder::decode(const std::string& path, Picture& out) const {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the step of 4 bytes below relies
    // on.
    stbi_uc* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (rgba == nullptr) {
        return false;
    }
    out = Picture();
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        // Bytes R 0x11, G 0x22, B 0x33, A 0xFF give 0xFF112233.
        out.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                        static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    premultiply(out.pixels);
    return true;
}

const StbPictureDecoder& StbPictureDecoder::get() {
    static const StbPictureDecoder decoder;
    return decoder;
}

}  // namespace engine
