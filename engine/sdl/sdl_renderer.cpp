/*
 * Turns a draw list into pixels, redrawing only a damaged rectangle. submit gathers newly
 * refreshed pictures, asks the frame tracker what differs from the last list, then clears that
 * rectangle and replays the commands clipped to it. Quads take their pixels from the picture store
 * and text from the label cache; both are placed through the same pixel mapping. endFrame flushes
 * the canvas before the two caches end their own frame.
 */
#include "engine/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/draw_list.h"
#include "engine/picture.h"
#include "engine/texture.h"

namespace engine {

SdlRenderer::SdlRenderer(FontLibrary& fonts) : labels_(fonts) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setTarget(uint32_t* pixels, int width, int height, int pitch) {
    // A new buffer or size does not hold the last frame's pixels, so no part of it may be kept.
    if (pixels != target_ || width != canvas_.width() || height != canvas_.height()) {
        frames_.invalidate();
    }
    target_ = pixels;
    canvas_.setTarget(pixels, width, height, pitch);
    mapping_.setTargetHeight(height);
}

void SdlRenderer::setSurfaceTransform(float scale, Vec2 offset) {
    mapping_.setSurfaceTransform(scale, offset);
    frames_.invalidate();
}

void SdlRenderer::beginFrame() {}

void SdlRenderer::endFrame() {
    canvas_.flush();
    labels_.endFrame();
    pictures_.endFrame();
}

void SdlRenderer::submit(const DrawList& list) {
    pictures_.collect(false);
    // Taken before the damage is worked out: a texture with a new copy changes pixels even where
    // its command is the same as in the last frame.
    pictures_.takeRefreshed(refreshed_);
    if (!incremental_) {
        frames_.invalidate();
    }
    damage_ = frames_.update(list, mapping_, {0, 0, canvas_.width(), canvas_.height()}, refreshed_);
    refreshed_.clear();
    // Nothing changed: the target is left as it is, and lastDamage() reports the empty rectangle.
    if (damage_.empty()) {
        return;
    }
    canvas_.pushClip(damage_);
    canvas_.clear(Color3::BLACK);
    // The whole list is replayed, unchanged commands included, because the cleared area must be
    // built up again in order. The list's own clip pushes and pops have to balance, or the last
    // popClip would not remove the damage clip.
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::Quad:
                drawQuad(command);
                break;
            case DrawCommand::Kind::FillRect: {
                Vec2 px[4];
                mapping_.corners(command, px);
                canvas_.fill(px, command.color);
                break;
            }
            case DrawCommand::Kind::Text:
                drawText(command);
                break;
            case DrawCommand::Kind::PushClip:
                pushClip(command.clip);
                break;
            case DrawCommand::Kind::PopClip:
                canvas_.popClip();
                break;
        }
    }
    canvas_.popClip();
}

void SdlRenderer::drawQuad(const DrawCommand& command) {
    if (command.texture == nullptr) {
        return;
    }
    Vec2 px[4];
    mapping_.corners(command, px);
    const float scale = PixelMapping::pictureScale(command, px);
    if (scale <= 0) {
        return;
    }
    const Picture* picture = pictures_.picture(*command.texture, scale);
    if (picture == nullptr) {
        return;
    }
    Vec2 tex[4];
    for (int i = 0; i < 4; ++i) {
        // Texture coordinates are scaled to the copy the store returned: with a picture scale of
        // 0.5, coordinate 200 becomes 100.
        tex[i] = command.texCoords[i] * picture->scale;
    }
    canvas_.drawPicture(*picture, px, tex, command.color);
}

void SdlRenderer::drawText(const DrawCommand& command) {
    // Rounded to whole pixels, so 13 units at 1.25 pixels each give 16. Text that rounds to 0 is
    // skipped.
    int pixelSize = static_cast<int>(std::lround(command.fontSize * mapping_.pixelsPerUnit()));
    if (pixelSize <= 0 || command.text.empty()) {
        return;
    }
    const Picture* picture = labels_.get(command.text, command.font, pixelSize);
    if (picture == nullptr) {
        return;
    }
    Vec2 px[4];
    mapping_.corners(command, px);
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    const Vec2 tex[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    Vec2 placed[4];
    PixelMapping::placeLabel(px, w, h, placed);
    canvas_.drawPicture(*picture, placed, tex, command.color);
}

void SdlRenderer::pushClip(const Rect& clip) {
    canvas_.pushClip(mapping_.clipPixels(clip));
}

}  // namespace engine
