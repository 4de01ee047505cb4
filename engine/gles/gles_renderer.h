#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame_damage.h"
#include "engine/geometry.h"
#include "engine/gles/gl_program.h"
#include "engine/gles/gl_textures.h"
#include "engine/gles/quad_batch.h"
#include "engine/pixel_mapping.h"
#include "engine/renderer.h"

namespace engine {

class LabelPictures;
class PictureStore;
class View;
struct DrawCommand;

// Draws the engine's draw lists with OpenGL ES 2.0 (GLSL ES 1.00 and nothing newer, so that
// phones, WebGL 1 and desktop Mesa all run it) into the framebuffer of the context that is
// current, which the host makes. It draws the same picture as the software renderer: pictures
// from the same store at the size they are shown at, sampled at the nearest texel, labels
// from the same label pictures and placed the same way, premultiplied alpha blended alike.
// Consecutive quads of one texture go in one draw call.
class GlesRenderer final : public Renderer {
  public:
    GlesRenderer(PictureStore& pictures, LabelPictures& labels);
    // Deletes what it made in the context, which must still be current (see contextLost()).
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Makes the program and buffers in the current context; false (error() says why) when it
    // cannot. beginFrame() does it when needed.
    bool prepare();
    const std::string& error() const { return error_; }

    // The framebuffer's size in pixels.
    void setTargetSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Target pixel = offset + scale x frame pixel (default: the identity).
    void setSurfaceTransform(float scale, Vec2 offset);
    // The view that maps design units to frame pixels (null: the current context's view).
    void setView(const View* view) { mapping_.setView(view); }
    float pixelsPerUnit() const { return mapping_.pixelsPerUnit(); }

    void beginFrame() override;
    // Clears the framebuffer to black (the letterbox colour) and draws the commands; when
    // drawing incrementally, only where they differ from the last frame's.
    void submit(const DrawList& list) override;
    // Draws what is still collected and lets go of textures not drawn lately.
    void endFrame() override;

    // Incremental drawing redraws only the pixels that the changed commands touch and keeps
    // the rest of the framebuffer as the last frame left it: for a framebuffer that keeps its
    // pixels once shown (a framebuffer object, a back buffer copied to the screen, not
    // swapped).
    void setIncremental(bool on) { incremental_ = on; }
    // The framebuffer no longer holds the last frame: the next one is drawn whole.
    void invalidate() { frames_.invalidate(); }
    // The pixels the last frame changed, rows from the top (empty when it changed nothing).
    const PixelRect& lastDamage() const { return damage_; }

    // The context went with everything made in it (a phone pausing the app, a browser's
    // webglcontextlost): GL names are forgotten, not deleted. The next frame, in the context
    // then current, makes the program again and every texture again from its picture.
    void contextLost();

    // The framebuffer's pixels as 0x00RRGGBB, rows from the top; waits for the GPU.
    void readPixels(std::vector<uint32_t>& out) const;

    // Draw calls of the last frame, and the textures the GPU holds.
    int lastDrawCalls() const { return drawCalls_; }
    const GlTextures& textures() const { return textures_; }
    // Refuses pictures larger than pixels on either side, besides the GPU's own limit.
    void limitTextureSize(int pixels) { textures_.limitSize(pixels); }

  private:
    // Draws with every program and kind of texture once, so that the driver prepares them.
    void warmUp();
    void drawQuad(const DrawCommand& command);
    // Texels tex of a width x height picture mapped onto the pixel corners px, sampled as
    // the software renderer samples them.
    void drawPicture(GLuint texture, int width, int height, const Vec2 (&px)[4],
                     const Vec2 (&tex)[4], const float (&color)[4]);
    void drawFill(const DrawCommand& command);
    void drawText(const DrawCommand& command);
    void pushClip(const Rect& clip);
    void popClip();
    void applyClip();

    PictureStore& pictures_;
    LabelPictures& labels_;
    PixelMapping mapping_;
    GlProgram plain_;
    GlProgram mapped_;
    QuadBatch batch_;
    GlTextures textures_;
    bool prepared_ = false;
    int width_ = 0;
    int height_ = 0;
    bool incremental_ = false;
    FrameDamage frames_;
    PixelRect damage_;  // of the last frame; what its drawing is held to
    std::vector<const Texture*> refreshed_;
    std::vector<PixelRect> clips_;
    int drawCalls_ = 0;
    std::string error_;
};

}  // namespace engine
