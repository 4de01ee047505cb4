#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/decoded_picture_store.h"
#include "engine/geometry.h"
#include "engine/sdl/frame_target.h"
#include "engine/sdl/label_cache.h"
#include "engine/software/software_renderer.h"

namespace engine {

class FontLibrary;
class Stage;

// A frame drawn without any display: width x height pixels in memory (SDL_PIXELFORMAT_RGB888),
// drawn by the software renderer, the same bytes on every run. Used by scripts and tests.
class OffscreenTarget final : public FrameTarget {
  public:
    OffscreenTarget(FontLibrary& fonts, int width, int height);

    void render(Stage& stage) override;
    bool savePng(const std::string& path) override;

    // The colour of pixel x, y (origin top left).
    Color3 pixel(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    SoftwareRenderer& renderer() { return renderer_; }
    // The pictures drawn (decoded on first use; see DecodedPictureStore for the disk cache and
    // the helper threads).
    DecodedPictureStore& pictures() { return pictures_; }
    size_t cachedLabels() const { return labels_.size(); }

  private:
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    DecodedPictureStore pictures_;
    LabelCache labels_;
    SoftwareRenderer renderer_;
};

}  // namespace engine
