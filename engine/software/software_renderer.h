#pragma once

#include <cstdint>

#include "engine/list_renderer.h"
#include "engine/software/software_canvas.h"

namespace engine {

// Draws the engine's draw lists into 0x00RRGGBB pixels (a window surface or an offscreen
// buffer) with the software canvas. Design units map to pixels through the view, then through
// the surface transform (where the frame sits in the target, and how big). Pictures come from
// the picture store at the size they are shown at, labels from the label pictures at the shown
// pixel size, both the host's.
class SoftwareRenderer final : public ListRenderer {
  public:
    SoftwareRenderer(PictureStore& pictures, LabelPictures& labels);

    // The pixels to draw into (rows of pitch pixels), kept alive by the caller.
    void setTarget(uint32_t* pixels, int width, int height, int pitch);

    void beginFrame() override {}
    // Finishes drawing what was submitted.
    void endFrame() override;

    const SoftwareCanvas& canvas() const { return canvas_; }

  private:
    void startDamage(const PixelRect& damage) override;
    void finishDamage() override { canvas_.popClip(); }
    void drawQuad(const DrawCommand& command) override;
    void drawFill(const DrawCommand& command) override;
    void drawText(const DrawCommand& command) override;
    void pushClip(const Rect& clip) override;
    void popClip() override { canvas_.popClip(); }

    SoftwareCanvas canvas_;
    uint32_t* target_ = nullptr;
};

}  // namespace engine
