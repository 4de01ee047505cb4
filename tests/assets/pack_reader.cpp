/*
 * Finds files in the folder of the built pack and reads them as raw bytes or as decoded pictures.
 * Both readers build their path with packPath, so names are relative to that folder. loadPicture
 * brings the loaded image to RGBA rows without gaps, the layout that Picture::at relies on.
 */
#include "tests/assets/pack_reader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace assets_test {

std::filesystem::path packPath(const std::string& name) {
    return std::filesystem::path(KLONDIKE_PACK_DIR) / name;
}

std::vector<std::uint8_t> readFile(const std::string& name) {
    std::ifstream in(packPath(name), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

Pixel Picture::at(int x, int y) const {
    // Four bytes per pixel: in a picture 10 wide, (3, 2) starts at (2 * 10 + 3) * 4 = 92. The
    // caller must keep x and y inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return Pixel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<Picture> loadPicture(const std::string& name, std::string* error) {
    SDL_Surface* loaded = IMG_Load(packPath(name).string().c_str());
    if (loaded == nullptr) {
        if (error != nullptr) {
            *error = IMG_GetError();
        }
        return std::nullopt;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        if (error != nullptr) {
            *error = SDL_GetError();
        }
        return std::nullopt;
    }
    Picture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.rgba.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
    // Copied row by row, because the pitch of a surface may be larger than its width * 4.
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * surface->w * 4,
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    }
    SDL_FreeSurface(surface);
    return picture;
}

}  // namespace assets_test
