#pragma once

#include <vector>

#include "engine/frame_damage.h"
#include "engine/geometry.h"
#include "engine/pixel_mapping.h"
#include "engine/renderer.h"

namespace engine {

class LabelPictures;
class PictureStore;
class View;
struct DrawCommand;
struct Picture;
struct Texture;

// What the GPU and the software renderer share: draw lists drawn into a target of pixels, where
// they differ from the last frame's when drawing incrementally, with pictures from a picture
// store and labels from label pictures, both handed in by the host. submit() works out the
// damage and walks the commands; the renderers draw each kind of command their own way.
class ListRenderer : public Renderer {
  public:
    ListRenderer(PictureStore& pictures, LabelPictures& labels);

    // Target pixel = offset + scale x frame pixel (default: the identity).
    void setSurfaceTransform(float scale, Vec2 offset);
    // The view that maps design units to frame pixels (null: the current context's view).
    void setView(const View* view) { mapping_.setView(view); }
    // Target pixels per design unit.
    float pixelsPerUnit() const { return mapping_.pixelsPerUnit(); }

    // Clears the target to black (the letterbox colour) and draws the commands; when drawing
    // incrementally, only where they differ from the last frame's.
    void submit(const DrawList& list) final;

    // Incremental drawing redraws only the pixels that the changed commands touch and keeps the
    // rest of the target as the last frame left it (for a target that keeps its pixels).
    void setIncremental(bool on) { incremental_ = on; }
    // The target no longer holds the last frame (resized, exposed): the next one is drawn whole.
    void invalidate() { frames_.invalidate(); }
    // The pixels the last frame changed, rows from the top (empty when it changed nothing).
    const PixelRect& lastDamage() const { return damage_; }

  protected:
    // The target is now width x height pixels.
    void setTargetSize(int width, int height);
    int targetWidth() const { return width_; }
    int targetHeight() const { return height_; }

    // False while the renderer cannot draw (submit() then draws nothing).
    virtual bool canDraw() const { return true; }
    // Starts drawing the damage: everything drawn until finishDamage() stays inside it, which is
    // cleared to black first.
    virtual void startDamage(const PixelRect& damage) = 0;
    virtual void finishDamage() {}
    virtual void drawQuad(const DrawCommand& command) = 0;
    virtual void drawFill(const DrawCommand& command) = 0;
    virtual void drawText(const DrawCommand& command) = 0;
    virtual void pushClip(const Rect& clip) = 0;
    virtual void popClip() = 0;

    // A quad's picture at the size it is shown, its pixel corners and the texels they show;
    // null when it shows nothing.
    const Picture* quadPicture(const DrawCommand& command, Vec2 (&px)[4], Vec2 (&tex)[4]);
    // A text's label picture at the shown pixel size (in pixelSize), placed on the command's
    // box and the texels the corners show; null when it shows nothing.
    const Picture* labelPicture(const DrawCommand& command, int& pixelSize, Vec2 (&placed)[4],
                                Vec2 (&tex)[4]);

    PictureStore& pictures_;
    LabelPictures& labels_;
    PixelMapping mapping_;
    PixelRect damage_;  // of the last frame; what its drawing is held to

  private:
    int width_ = 0;
    int height_ = 0;
    bool incremental_ = false;
    FrameDamage frames_;
    // The textures whose new copy came in since the last frame (their commands are drawn
    // again).
    std::vector<const Texture*> refreshed_;
};

}  // namespace engine
