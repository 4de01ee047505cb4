/*
 * Turns each draw command into a call on the canvas, which only collects it; pixels change when
 * endFrame() flushes. Each damage rectangle lies between a clip pushed in startDamage() and popped
 * in finishDamage(), so the clear and the commands drawn in between stay inside it.
 */
#include "engine/software/software_renderer.h"

#include "engine/draw_list.h"
#include "engine/label_pictures.h"
#include "engine/picture.h"
#include "engine/picture_store.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(PictureStore& pictures, LabelPictures& labels)
    : ListRenderer(pictures, labels) {}

void SoftwareRenderer::setTarget(uint32_t* pixels, int width, int height, int pitch) {
    // The new buffer does not hold what earlier frames drew into the old one.
    if (pixels != target_) {
        invalidate();
    }
    target_ = pixels;
    canvas_.setTarget(pixels, width, height, pitch);
    setTargetSize(width, height);
}

void SoftwareRenderer::endFrame() {
    // The flush comes first because collected calls point at their pictures until it has run.
    canvas_.flush();
    labels_.endFrame();
    pictures_.endFrame();
}

void SoftwareRenderer::startDamage(const PixelRect& damage) {
    canvas_.pushClip(damage);
    canvas_.clear(Color3::BLACK);
}

void SoftwareRenderer::drawQuad(const DrawCommand& command) {
    Vec2 px[4], tex[4];
    if (const Picture* picture = quadPicture(command, px, tex)) {
        canvas_.drawPicture(*picture, px, tex, command.color);
    }
}

void SoftwareRenderer::drawFill(const DrawCommand& command) {
    Vec2 px[4];
    mapping_.corners(command, px);
    canvas_.fill(px, command.color);
}

void SoftwareRenderer::drawText(const DrawCommand& command) {
    int pixelSize = 0;
    Vec2 placed[4], tex[4];
    if (const Picture* picture = labelPicture(command, pixelSize, placed, tex)) {
        canvas_.drawPicture(*picture, placed, tex, command.color);
    }
}

void SoftwareRenderer::pushClip(const Rect& clip) {
    canvas_.pushClip(mapping_.clipPixels(clip));
}

}  // namespace engine
