#include "engine/gles/gles_renderer.h"

#include <string>

#include "engine/draw_list.h"
#include "engine/label_pictures.h"
#include "engine/log.h"
#include "engine/picture.h"
#include "engine/picture_store.h"
#include "engine/pixel_arithmetic.h"
#include "engine/texel_mapping.h"

namespace engine {

namespace {

using pixels::mul255;

// The factors a premultiplied texel is multiplied by: the tint weighed by the opacity, and the
// opacity; 0..1.
void colorFactors(Color4 c, float (&out)[4]) {
    out[0] = static_cast<float>(mul255(c.r, c.a)) / 255.0f;
    out[1] = static_cast<float>(mul255(c.g, c.a)) / 255.0f;
    out[2] = static_cast<float>(mul255(c.b, c.a)) / 255.0f;
    out[3] = static_cast<float>(c.a) / 255.0f;
}

}  // namespace

GlesRenderer::GlesRenderer(PictureStore& pictures, LabelPictures& labels)
    : ListRenderer(pictures, labels) {}

GlesRenderer::~GlesRenderer() {
    if (prepared_) {
        textures_.release();
        batch_.release();
        plain_.release();
        mapped_.release();
    }
}

bool GlesRenderer::prepare() {
    if (prepared_) {
        return true;
    }
    if (!plain_.build(GlProgram::Kind::Plain) || !mapped_.build(GlProgram::Kind::Mapped)) {
        error_ = !plain_.error().empty() ? plain_.error() : mapped_.error();
        plain_.release();
        return false;
    }
    batch_.build();
    textures_.build();
    prepared_ = true;
    warmUp();
    return true;
}

void GlesRenderer::warmUp() {
    // Mesa's software GL compiles a program again for each kind of texture it meets (each side
    // a power of two or not), which takes tens of milliseconds: each program draws one clear
    // pixel from a texture of each kind now, before the first frame, so that no frame of the
    // game waits for the compiler. Mesa's disk cache makes it quick after the first start.
    const int sides[4][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}};
    const uint32_t white[9] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    const Vec2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Vec2 texels[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const float clear[4] = {0, 0, 0, 0};
    glViewport(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    batch_.begin(plain_, mapped_, 1, 1);
    for (const auto& side : sides) {
        const GLuint texture = GlTextures::make(side[0], side[1], white);
        batch_.addPlain(texture, corners, texels, clear);
        batch_.addMapped(texture, corners, QuadSampling(), clear);
        batch_.flush();
        glDeleteTextures(1, &texture);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlesRenderer::contextLost() {
    plain_.forget();
    mapped_.forget();
    batch_.forget();
    textures_.forget();
    prepared_ = false;
    invalidate();  // a new context has a new framebuffer
}

void GlesRenderer::beginFrame() {
    drawCalls_ = 0;
    damage_ = {};
    if (!prepare()) {
        return;
    }
    glViewport(0, 0, width(), height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    batch_.begin(plain_, mapped_, width(), height());
    clips_.clear();
}

void GlesRenderer::startDamage(const PixelRect&) {
    applyClip();  // everything drawn stays inside the damage
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::endFrame() {
    if (damage_.empty()) {
        return;  // nothing was drawn, and nothing ages
    }
    if (prepared_) {
        batch_.flush();
        drawCalls_ = batch_.drawCalls();
        textures_.endFrame();
    }
    labels_.endFrame();
    pictures_.endFrame();
}

void GlesRenderer::drawQuad(const DrawCommand& command) {
    if (command.color.a == 0) {
        return;
    }
    Vec2 px[4], tex[4];
    const Picture* picture = quadPicture(command, px, tex);
    if (picture == nullptr) {
        return;
    }
    const std::vector<GlTile>& tiles = textures_.ofPicture(*command.texture, *picture);
    float color[4];
    colorFactors(command.color, color);
    if (tiles.size() == 1) {
        drawPicture(tiles.front().name, picture->width, picture->height, px, tex, color);
        return;
    }
    drawTiles(tiles, px, tex, color);
}

void GlesRenderer::drawTiles(const std::vector<GlTile>& tiles, const Vec2 (&px)[4],
                             const Vec2 (&tex)[4], const float (&color)[4]) {
    // The quad's texels span an upright rectangle of the picture; pixels follow texels through
    // the affine map that the corners 0, 1 and 3 give.
    const Vec2 along = tex[1] - tex[0], across = tex[3] - tex[0];
    const float det = along.x * across.y - along.y * across.x;
    if (det == 0.f) {
        return;
    }
    auto pixelOf = [&](Vec2 t) {
        const Vec2 d = t - tex[0];
        const float a = (d.x * across.y - d.y * across.x) / det;
        const float b = (along.x * d.y - along.y * d.x) / det;
        return px[0] + (px[1] - px[0]) * a + (px[3] - px[0]) * b;
    };
    float u0 = tex[0].x, u1 = tex[0].x, v0 = tex[0].y, v1 = tex[0].y;
    for (const Vec2& t : tex) {
        u0 = std::min(u0, t.x), u1 = std::max(u1, t.x);
        v0 = std::min(v0, t.y), v1 = std::max(v1, t.y);
    }
    for (const GlTile& tile : tiles) {
        const auto x0 = static_cast<float>(tile.x), y0 = static_cast<float>(tile.y);
        const float x1 = x0 + static_cast<float>(tile.width);
        const float y1 = y0 + static_cast<float>(tile.height);
        if (x1 <= u0 || x0 >= u1 || y1 <= v0 || y0 >= v1) {
            continue;
        }
        // Each corner moved onto the part of the rectangle that this tile holds.
        Vec2 partPx[4], partTex[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 t(std::clamp(tex[i].x, x0, x1), std::clamp(tex[i].y, y0, y1));
            partPx[i] = pixelOf(t);
            partTex[i] = Vec2(t.x - x0, t.y - y0);
        }
        drawPicture(tile.name, tile.width, tile.height, partPx, partTex, color);
    }
}

void GlesRenderer::drawPicture(GLuint texture, int width, int height, const Vec2 (&px)[4],
                               const Vec2 (&tex)[4], const float (&color)[4]) {
    TexelMapping map;
    if (!map.set(px, tex, width, height)) {
        return;
    }
    // The box of pixels whose centre lies inside.
    PixelRect r = TexelMapping::centresInside(px);
    if (map.isTranslation()) {
        // Pixel (x, y) shows texel (x + ox, y + oy): its centre lands on the texel's centre, so
        // that interpolated coordinates pick it exactly.
        r = map.translatedPixels(r);
        if (r.empty()) {
            return;
        }
        const auto x0 = static_cast<float>(r.x0), x1 = static_cast<float>(r.x1);
        const auto y0 = static_cast<float>(r.y0), y1 = static_cast<float>(r.y1);
        const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        const float ox = static_cast<float>(map.offsetX()), oy = static_cast<float>(map.offsetY());
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        auto texel = [&](float x, float y) { return Vec2((x + ox) / w, (y + oy) / h); };
        const Vec2 texels[4] = {texel(x0, y1), texel(x1, y1), texel(x1, y0), texel(x0, y0)};
        batch_.addPlain(texture, corners, texels, color);
        return;
    }
    // Scaled or turned: the mapped program picks each pixel's texel from its centre and leaves
    // out those whose texel lies outside the region, as the software renderer does.
    if (r.empty()) {
        return;
    }
    QuadSampling sampling;
    sampling.width = static_cast<float>(width);
    sampling.height = static_cast<float>(height);
    sampling.mapU[0] = map.ia;
    sampling.mapU[1] = map.ic;
    sampling.mapU[2] = map.tx;
    sampling.mapV[0] = map.ib;
    sampling.mapV[1] = map.id;
    sampling.mapV[2] = map.ty;
    sampling.region[0] = map.u0;
    sampling.region[1] = map.v0;
    sampling.region[2] = map.u1;
    sampling.region[3] = map.v1;
    const auto x0 = static_cast<float>(r.x0), x1 = static_cast<float>(r.x1);
    const auto y0 = static_cast<float>(r.y0), y1 = static_cast<float>(r.y1);
    const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    batch_.addMapped(texture, corners, sampling, color);
}

void GlesRenderer::drawFill(const DrawCommand& command) {
    if (command.color.a == 0) {
        return;
    }
    Vec2 px[4];
    mapping_.corners(command, px);
    float color[4];
    colorFactors(command.color, color);
    const bool upright =
        (px[0].y == px[1].y && px[0].x == px[3].x) || (px[0].x == px[1].x && px[0].y == px[3].y);
    if (upright) {
        // The pixels whose centre lies inside, as the software renderer fills them.
        const PixelRect r = TexelMapping::centresInside(px);
        if (r.empty()) {
            return;
        }
        const auto x0 = static_cast<float>(r.x0), x1 = static_cast<float>(r.x1);
        const auto y0 = static_cast<float>(r.y0), y1 = static_cast<float>(r.y1);
        const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        const Vec2 centre[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        batch_.addPlain(textures_.white(), corners, centre, color);
        return;
    }
    // Turned: the pixels whose centre maps into the unit square spanned by the corners.
    const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    drawPicture(textures_.white(), 1, 1, px, unit, color);
}

void GlesRenderer::drawText(const DrawCommand& command) {
    if (command.color.a == 0) {
        return;
    }
    int pixelSize = 0;
    Vec2 placed[4], tex[4];
    const Picture* picture = labelPicture(command, pixelSize, placed, tex);
    if (picture == nullptr) {
        return;
    }
    const std::string key =
        std::to_string(pixelSize) + '\x1f' + command.font + '\x1f' + command.text;
    const GLuint texture = textures_.ofLabel(key, *picture);
    if (texture == 0) {
        return;
    }
    float color[4];
    colorFactors(command.color, color);
    drawPicture(texture, picture->width, picture->height, placed, tex, color);
}

void GlesRenderer::pushClip(const Rect& clip) {
    const PixelRect current = clips_.empty() ? damage_ : clips_.back();
    clips_.push_back(current.intersect(mapping_.clipPixels(clip)));
    applyClip();
}

void GlesRenderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void GlesRenderer::applyClip() {
    batch_.flush();  // what came before is drawn under the old clip
    const PixelRect& r = clips_.empty() ? damage_ : clips_.back();
    if (r.contains({0, 0, width(), height()})) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom.
    glScissor(r.x0, height() - r.y1, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0));
}

void GlesRenderer::readPixels(std::vector<uint32_t>& out) const {
    const int w = width(), h = height();
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    out.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
        uint32_t* dst = &out[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = row + static_cast<size_t>(x) * 4;
            dst[x] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
}

}  // namespace engine
