#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw_list.h"
#include "engine/frame_damage.h"
#include "engine/geometry.h"
#include "engine/pixel_mapping.h"
#include "engine/renderer.h"
#include "engine/sdl/decoded_picture_store.h"
#include "engine/sdl/label_cache.h"
#include "engine/sdl/software_canvas.h"

namespace engine {

class FontLibrary;
class View;
struct Texture;

// Draws the engine's draw lists into 0x00RRGGBB pixels (a window surface or an offscreen
// buffer) with the software canvas. Design units map to pixels through the view, then through
// the surface transform (where the frame sits in the target, and how big). Pictures come from a
// picture store at the size they are shown at; labels are set with SDL2_ttf at the shown pixel
// size.
class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(FontLibrary& fonts);
    ~SdlRenderer() override;

    // The pixels to draw into (rows of pitch pixels), kept alive by the caller.
    void setTarget(uint32_t* pixels, int width, int height, int pitch);
    // Target pixel = offset + scale x frame pixel (default: the identity).
    void setSurfaceTransform(float scale, Vec2 offset);
    // The view that maps design units to frame pixels (null: the current context's view).
    void setView(const View* view) { mapping_.setView(view); }
    // The pictures drawn (decoded on first use; see DecodedPictureStore for the disk cache and
    // the helper threads).
    DecodedPictureStore& pictures() { return pictures_; }

    void beginFrame() override;
    // Clears the target to black (the letterbox colour) and draws the commands; when drawing
    // incrementally, only where they differ from the last frame's.
    void submit(const DrawList& list) override;
    // Finishes drawing what was submitted.
    void endFrame() override;

    // Incremental drawing redraws only the pixels that the changed commands touch, keeping the
    // rest of the target as the last frame left it (for a window, whose surface persists).
    void setIncremental(bool on) { incremental_ = on; }
    // The target no longer holds the last frame (resized, exposed): the next one is drawn whole.
    void invalidate() { frames_.invalidate(); }
    // The pixels the last frame changed (empty when it changed nothing).
    const PixelRect& lastDamage() const { return damage_; }

    // Target pixels per design unit.
    float pixelsPerUnit() const { return mapping_.pixelsPerUnit(); }
    const SoftwareCanvas& canvas() const { return canvas_; }
    size_t cachedLabels() const { return labels_.size(); }

  private:
    void drawQuad(const DrawCommand& command);
    void drawText(const DrawCommand& command);
    void pushClip(const Rect& clip);

    LabelCache labels_;
    SoftwareCanvas canvas_;
    PixelMapping mapping_;
    uint32_t* target_ = nullptr;
    bool incremental_ = false;
    FrameDamage frames_;
    PixelRect damage_;
    DecodedPictureStore pictures_;
    // The textures whose new copy came in since the last frame (their commands are drawn
    // again).
    std::vector<const Texture*> refreshed_;
};

}  // namespace engine
