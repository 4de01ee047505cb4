/*
 * Turns a draw list into drawing calls, limited to the pixels that changed. submit() asks the
 * frame tracker for the damage, then hands each command in list order to the renderer's own
 * drawing methods. The two picture helpers give those methods a picture plus matching pixel and
 * texel corners. The picture store and the label pictures are held by reference and must outlive
 * the renderer.
 */
#include "engine/list_renderer.h"

#include <cmath>

#include "engine/draw_list.h"
#include "engine/label_pictures.h"
#include "engine/picture.h"
#include "engine/picture_store.h"

namespace engine {

ListRenderer::ListRenderer(PictureStore& pictures, LabelPictures& labels)
    : pictures_(pictures), labels_(labels) {}

void ListRenderer::setSurfaceTransform(float scale, Vec2 offset) {
    mapping_.setSurfaceTransform(scale, offset);
    frames_.invalidate();
}

void ListRenderer::setTargetSize(int width, int height) {
    // Setting the same size again keeps the last frame usable for incremental drawing.
    if (width != width_ || height != height_) {
        frames_.invalidate();
    }
    width_ = width;
    height_ = height;
    mapping_.setTargetHeight(height);
}

void ListRenderer::submit(const DrawList& list) {
    // Leaves before the refreshed textures are taken and before the damage is updated, so
    // lastDamage() still reports the earlier frame.
    if (!canDraw()) {
        return;
    }
    pictures_.collect(false);
    pictures_.takeRefreshed(refreshed_);
    // Forgetting the last frame each time makes the update below treat the whole target as
    // changed.
    if (!incremental_) {
        frames_.invalidate();
    }
    damage_ = frames_.update(list, mapping_, {0, 0, width_, height_}, refreshed_);
    refreshed_.clear();
    // An unchanged frame calls neither startDamage() nor finishDamage().
    if (damage_.empty()) {
        return;
    }
    startDamage(damage_);
    // Every command is walked, even those outside the damage, so clip pushes and pops stay paired;
    // startDamage() keeps the pixels inside.
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::Quad:
                drawQuad(command);
                break;
            case DrawCommand::Kind::FillRect:
                drawFill(command);
                break;
            case DrawCommand::Kind::Text:
                drawText(command);
                break;
            case DrawCommand::Kind::PushClip:
                pushClip(command.clip);
                break;
            case DrawCommand::Kind::PopClip:
                popClip();
                break;
        }
    }
    finishDamage();
}

const Picture* ListRenderer::quadPicture(const DrawCommand& command, Vec2 (&px)[4],
                                         Vec2 (&tex)[4]) {
    if (command.texture == nullptr) {
        return nullptr;
    }
    mapping_.corners(command, px);
    const float scale = PixelMapping::pictureScale(command, px);
    if (scale <= 0) {
        return nullptr;
    }
    const Picture* picture = pictures_.picture(*command.texture, scale);
    if (picture == nullptr || picture->empty()) {
        return nullptr;
    }
    for (int i = 0; i < 4; ++i) {
        // Texture coordinates are scaled to the copy's texels: at picture scale 2, coordinate 10
        // becomes texel 20.
        tex[i] = command.texCoords[i] * picture->scale;
    }
    return picture;
}

const Picture* ListRenderer::labelPicture(const DrawCommand& command, int& pixelSize,
                                          Vec2 (&placed)[4], Vec2 (&tex)[4]) {
    // Rounds to whole pixels: size 12 at 1.3 pixels per unit is 15.6, so 16. Tiny text can round
    // to 0 and is then skipped.
    pixelSize = static_cast<int>(std::lround(command.fontSize * mapping_.pixelsPerUnit()));
    if (pixelSize <= 0 || command.text.empty()) {
        return nullptr;
    }
    const Picture* picture = labels_.get(command.text, command.font, pixelSize);
    if (picture == nullptr || picture->empty()) {
        return nullptr;
    }
    Vec2 px[4];
    mapping_.corners(command, px);
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    PixelMapping::placeLabel(px, w, h, placed);
    tex[0] = {0, h};
    tex[1] = {w, h};
    tex[2] = {w, 0};
    tex[3] = {0, 0};
    return picture;
}

}  // namespace engine
