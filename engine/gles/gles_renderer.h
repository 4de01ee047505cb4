#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/gles/gl_program.h"
#include "engine/gles/gl_textures.h"
#include "engine/gles/quad_batch.h"
#include "engine/list_renderer.h"

namespace engine {

// Draws the engine's draw lists with OpenGL ES 2.0 (GLSL ES 1.00 and nothing newer, so that
// phones, WebGL 1 and desktop Mesa all run it) into the framebuffer of the context that is
// current, which the host makes. It draws the same picture as the software renderer: pictures
// from the same store at the size they are shown at, sampled at the nearest texel, labels
// from the same label pictures and placed the same way, premultiplied alpha blended alike.
// Consecutive quads of one texture go in one draw call.
class GlesRenderer final : public ListRenderer {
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
    using ListRenderer::setTargetSize;
    int width() const { return targetWidth(); }
    int height() const { return targetHeight(); }

    void beginFrame() override;
    // Draws what is still collected and lets go of textures not drawn lately.
    void endFrame() override;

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
    bool canDraw() const override { return prepared_; }
    void startDamage(const PixelRect& damage) override;
    void drawQuad(const DrawCommand& command) override;
    // Texels tex of a width x height picture mapped onto the pixel corners px, sampled as
    // the software renderer samples them.
    // A picture cut into tiles: the part of the quad over each tile drawn from it.
    void drawTiles(const std::vector<GlTile>& tiles, const Vec2 (&px)[4], const Vec2 (&tex)[4],
                   const float (&color)[4]);
    void drawPicture(GLuint texture, int width, int height, const Vec2 (&px)[4],
                     const Vec2 (&tex)[4], const float (&color)[4]);
    void drawFill(const DrawCommand& command) override;
    void drawText(const DrawCommand& command) override;
    void pushClip(const Rect& clip) override;
    void popClip() override;
    void applyClip();

    GlProgram plain_;
    GlProgram mapped_;
    QuadBatch batch_;
    GlTextures textures_;
    bool prepared_ = false;
    std::vector<PixelRect> clips_;
    int drawCalls_ = 0;
    std::string error_;
};

}  // namespace engine
