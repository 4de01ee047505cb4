#include "game/scene/felt.h"

#include <algorithm>
#include <cstdio>

#include "engine/context.h"
#include "engine/sprite.h"
#include "engine/view.h"

namespace klondike::felt {

namespace {

constexpr const char* kPictureFormat = "bg/back_ground%d.jpg";

}  // namespace

engine::Sprite* create(int bgType) {
    char name[64];
    std::snprintf(name, sizeof name, kPictureFormat, bgType);
    return engine::Sprite::create(name);
}

void cover(engine::Sprite* felt, bool pixelForPixel) {
    const engine::Rect surface = engine::ctx().view()->getSurfaceBounds();
    felt->setPosition(surface.midX(), surface.midY());
    const engine::Size size = felt->getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) {
        return;  // the picture is missing: nothing to place
    }
    float scale = std::max(surface.size.width / size.width, surface.size.height / size.height);
    if (pixelForPixel && scale <= 1.f + kPixelForPixelSlack) {
        scale = 1.f;
    }
    felt->setScale(scale);
}

}  // namespace klondike::felt
