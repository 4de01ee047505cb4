/*
 * Moves pictures between files and premultiplied pixels in memory. Loading tries the libpng reader
 * first and turns to SDL2_image only when that reader says the file is not its own; both routes
 * deliver straight alpha, so each premultiplies exactly once before returning. Saving goes the
 * other way, dividing the alpha back out into an SDL surface that SDL2_image writes.
 */
#include "engine/sdl/picture_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/sdl/image_library.h"
#include "engine/sdl/png_reader.h"

namespace engine {

bool loadPicture(const std::string& path, Picture& out) {
    switch (readPngFile(path, out)) {
        case PngRead::Read:
            premultiply(out.pixels);
            return true;
        // A PNG file that libpng failed on ends here, without a second try through SDL2_image.
        case PngRead::Damaged:
            return false;
        case PngRead::Elsewhere:
            break;
    }
    const ImageLibrary* image = ImageLibrary::get();
    if (image == nullptr) {
        return false;
    }
    SDL_Surface* loaded = image->load(path.c_str());
    if (loaded == nullptr) {
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.scale = 1.0f;
    out.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied singly because a surface's pitch may include padding bytes, while
        // out.pixels is packed with none.
        std::memcpy(&out.pixels[static_cast<size_t>(y) * argb->w],
                    static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch,
                    sizeof(uint32_t) * argb->w);
    }
    SDL_FreeSurface(argb);
    premultiply(out.pixels);
    return true;
}

bool savePicturePng(const Picture& picture, const std::string& path) {
    const ImageLibrary* image = ImageLibrary::get();
    if (picture.empty() || image == nullptr) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < picture.width; ++x) {
            uint32_t p = picture.at(x, y);
            uint32_t a = p >> 24;
            // Undoes premultiplication, with a / 2 added to round to nearest: c = 64 at a = 128
            // gives (16320 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by
            // zero; the cap keeps a channel larger than its alpha from spilling into its
            // neighbour.
            auto straight = [a](uint32_t c) {
                return a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a);
            };
            row[x] = (a << 24) | (straight((p >> 16) & 0xff) << 16) |
                     (straight((p >> 8) & 0xff) << 8) | straight(p & 0xff);
        }
    }
    bool ok = image->savePng(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
