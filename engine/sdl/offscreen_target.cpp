/*
 * Draws a stage into a pixel buffer in memory, then lets callers read single pixels or write the
 * frame as a PNG. The constructor points the renderer at the buffer, render() fills it through the
 * stage, and savePng() and pixel() read what was drawn last, or zeros before any drawing.
 */
#include "engine/sdl/offscreen_target.h"

#include <SDL.h>

#include "engine/sdl/image_library.h"
#include "engine/stage.h"

namespace engine {

OffscreenTarget::OffscreenTarget(FontLibrary& fonts, int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, 0),
      renderer_(fonts) {
    renderer_.setTarget(pixels_.data(), width_, height_, width_);
}

void OffscreenTarget::render(Stage& stage) {
    stage.draw(renderer_);
}

bool OffscreenTarget::savePng(const std::string& path) const {
    const ImageLibrary* image = ImageLibrary::get();
    if (image == nullptr) {
        return false;
    }
    // Wraps the frame's own memory without copying; the pitch is in bytes, so 640 pixels give
    // 2560. Freeing this surface leaves pixels_ intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels_.data()), width_, height_, 32,
        width_ * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
        return false;
    }
    // Three bytes per pixel: the file carries no alpha channel.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surface);
    if (rgb == nullptr) {
        return false;
    }
    // IMG_SavePNG returns 0 on success.
    bool ok = image->savePng(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return ok;
}

Color3 OffscreenTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color3::BLACK;
    }
    // 0x00123456 unpacks to red 0x12, green 0x34, blue 0x56.
    uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    return Color3(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                  static_cast<uint8_t>(p));
}

}  // namespace engine
