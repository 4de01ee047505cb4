/*
 * Lets the software renderer draw the stage straight into a vector in memory, from which PNG files
 * and single pixels are taken.
 */
#include "engine/sdl/offscreen_target.h"

#include "engine/sdl/png_file.h"
#include "engine/sdl/sdl_picture_decoder.h"
#include "engine/stage.h"

namespace engine {

OffscreenTarget::OffscreenTarget(FontLibrary& fonts, int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, 0),
      pictures_(SdlPictureDecoder::get()),
      labels_(fonts),
      renderer_(pictures_, labels_) {
    // The renderer is handed the address of pixels_, so the vector must not be resized afterwards.
    renderer_.setTarget(pixels_.data(), width_, height_, width_);
}

void OffscreenTarget::render(Stage& stage) {
    stage.draw(renderer_);
}

bool OffscreenTarget::savePng(const std::string& path) {
    return writeRgbPng(path, pixels_.data(), width_, height_);
}

Color3 OffscreenTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color3::BLACK;
    }
    // Rows lie end to end: at width 100, pixel (3, 2) is element 203. 0x00112233 gives red 0x11,
    // green 0x22, blue 0x33.
    uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    return Color3(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                  static_cast<uint8_t>(p));
}

}  // namespace engine
