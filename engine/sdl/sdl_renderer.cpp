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
    if (pixels != target_ || width != canvas_.width() || height != canvas_.height()) {
        previousValid_ = false;
    }
    target_ = pixels;
    canvas_.setTarget(pixels, width, height, pitch);
    mapping_.setTargetHeight(height);
}

void SdlRenderer::setSurfaceTransform(float scale, Vec2 offset) {
    mapping_.setSurfaceTransform(scale, offset);
    previousValid_ = false;
}

void SdlRenderer::beginFrame() {}

void SdlRenderer::endFrame() {
    canvas_.flush();
    labels_.endFrame();
    pictures_.endFrame();
}

static bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    for (int i = 0; i < 4; ++i) {
        if (a.corners[i] != b.corners[i] || a.texCoords[i] != b.texCoords[i]) {
            return false;
        }
    }
    return a.kind == b.kind && a.color == b.color && a.texture == b.texture &&
           a.source == b.source && a.rotated == b.rotated && a.fontSize == b.fontSize &&
           a.clip == b.clip && a.text == b.text && a.font == b.font;
}

PixelRect SdlRenderer::pixelBounds(const DrawCommand& command) const {
    if (command.kind == DrawCommand::Kind::PushClip || command.kind == DrawCommand::Kind::PopClip) {
        // A clip change alters what the commands inside it show: all of its area.
        Vec2 a = mapping_.toPixel(Vec2(command.clip.minX(), command.clip.minY()));
        Vec2 b = mapping_.toPixel(Vec2(command.clip.maxX(), command.clip.maxY()));
        if (command.kind == DrawCommand::Kind::PopClip) {
            return {0, 0, canvas_.width(), canvas_.height()};
        }
        return {static_cast<int>(std::floor(std::min(a.x, b.x))) - 1,
                static_cast<int>(std::floor(std::min(a.y, b.y))) - 1,
                static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1,
                static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1};
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& corner : command.corners) {
        Vec2 p = mapping_.toPixel(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // A label is placed pixel for pixel around its box's centre and may stick out of it a
    // little; pictures sample the nearest texel. Both stay inside this margin.
    float margin = 2.0f;
    if (command.kind == DrawCommand::Kind::Text) {
        margin += std::max(maxX - minX, maxY - minY) * PixelMapping::kLabelFit +
                  command.fontSize * mapping_.pixelsPerUnit();
    }
    return {static_cast<int>(std::floor(minX - margin)),
            static_cast<int>(std::floor(minY - margin)), static_cast<int>(std::ceil(maxX + margin)),
            static_cast<int>(std::ceil(maxY + margin))};
}

PixelRect SdlRenderer::damageBetween(const DrawList& list) const {
    const PixelRect all{0, 0, canvas_.width(), canvas_.height()};
    if (!incremental_ || !previousValid_) {
        return all;
    }
    const auto& now = list.commands();
    PixelRect damage{0, 0, 0, 0};
    auto add = [&](const DrawCommand& command) {
        PixelRect r = pixelBounds(command).intersect(all);
        if (r.empty()) {
            return;
        }
        damage = damage.empty() ? r
                                : PixelRect{std::min(damage.x0, r.x0), std::min(damage.y0, r.y0),
                                            std::max(damage.x1, r.x1), std::max(damage.y1, r.y1)};
    };
    size_t common = std::min(now.size(), previous_.size());
    for (size_t i = 0; i < common; ++i) {
        const bool refreshed =
            now[i].texture != nullptr &&
            std::find(refreshed_.begin(), refreshed_.end(), now[i].texture) != refreshed_.end();
        if (refreshed || !sameCommand(now[i], previous_[i])) {
            add(now[i]);
            add(previous_[i]);
        }
    }
    for (size_t i = common; i < now.size(); ++i) {
        add(now[i]);
    }
    for (size_t i = common; i < previous_.size(); ++i) {
        add(previous_[i]);
    }
    return damage;
}

void SdlRenderer::submit(const DrawList& list) {
    pictures_.collect(false);
    pictures_.takeRefreshed(refreshed_);
    damage_ = damageBetween(list);
    refreshed_.clear();
    previous_ = list.commands();
    previousValid_ = true;
    if (damage_.empty()) {
        return;
    }
    canvas_.pushClip(damage_);
    canvas_.clear(Color3::BLACK);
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
        tex[i] = command.texCoords[i] * picture->scale;
    }
    canvas_.drawPicture(*picture, px, tex, command.color);
}

void SdlRenderer::drawText(const DrawCommand& command) {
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
