/*
 * Makes the background sprite from a numbered picture and, as a separate step, sizes it to the
 * surface. Position and scale are set outright, not adjusted, so the placing can be repeated on
 * the same sprite.
 */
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
    const engine::View& view = *engine::ctx().view();
    // Centred on the design area, as the table is; it reaches the surface's farthest edge.
    const engine::Size design = view.getVisibleSize();
    const engine::Vec2 centre =
        view.getVisibleOrigin() + engine::Vec2(design.width, design.height) * 0.5f;
    felt->setPosition(centre);
    const engine::Size size = felt->getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) {
        return;  // the picture is missing: nothing to place
    }
    const engine::Rect surface = view.getSurfaceBounds();
    // The surface may reach farther on one side of the centre: with the centre at 300 and edges at
    // 0 and 700, halfWidth is 400.
    const float halfWidth = std::max(centre.x - surface.minX(), surface.maxX() - centre.x);
    const float halfHeight = std::max(centre.y - surface.minY(), surface.maxY() - centre.y);
    // The larger ratio covers both axes, and the picture overhangs on the other.
    float scale = std::max(2.f * halfWidth / size.width, 2.f * halfHeight / size.height);
    // Scales below 1 are raised too: 0.8 and 1.005 both become 1, while 1.02 stays.
    if (pixelForPixel && scale <= 1.f + kPixelForPixelSlack) {
        scale = 1.f;
    }
    felt->setScale(scale);
}

}  // namespace klondike::felt
