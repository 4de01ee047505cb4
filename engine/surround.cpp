/*
 * Draws the same children up to four times, once for each band of surface left around the inner
 * rectangle, clipped to that band and shifted towards its edge. Bounds, bands and shifts are
 * worked out anew from the view on every visit, so a resized surface needs no notice here.
 */
#include "engine/surround.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/draw_list.h"
#include "engine/view.h"

namespace engine {

Surround* Surround::create() {
    return createNode<Surround>();
}

void Surround::visit(DrawList& list, const DrawState& parent) {
    const View* view = ctx().view();
    if (!isVisible() || view == nullptr) {
        return;
    }
    const Rect all = view->getSurfaceBounds();
    // Each upper edge is clamped from the lower one, so x0 <= x1 and y0 <= y1 hold even for an
    // inner rectangle wholly off the surface, and no band gets a negative size.
    const float x0 = std::clamp(inner_.minX(), all.minX(), all.maxX());
    const float x1 = std::clamp(inner_.maxX(), x0, all.maxX());
    const float y0 = std::clamp(inner_.minY(), all.minY(), all.maxY());
    const float y1 = std::clamp(inner_.maxY(), y0, all.maxY());
    // What the children cover, in the surround's space.
    Rect reach = inner_;
    for (const auto& child : getChildren()) {
        const Rect box = child->getBoundingBox();
        const float left = std::min(reach.minX(), box.minX());
        const float bottom = std::min(reach.minY(), box.minY());
        reach = Rect(left, bottom, std::max(reach.maxX(), box.maxX()) - left,
                     std::max(reach.maxY(), box.maxY()) - bottom);
    }
    // With the surface's left edge at -100, a reach starting at -60 gives min(0, -40) = -40; one
    // starting at -150 gives 0, so children are never pulled inwards.
    struct Band {
        Rect area;
        Vec2 shift;  // children that stop short of the surface's edge are moved out to it
    };
    // Below, above, then left and right of the inner rectangle.
    const Band bands[] = {
        {Rect(all.minX(), all.minY(), all.size.width, y0 - all.minY()),
         Vec2(0.f, std::min(0.f, all.minY() - reach.minY()))},
        {Rect(all.minX(), y1, all.size.width, all.maxY() - y1),
         Vec2(0.f, std::max(0.f, all.maxY() - reach.maxY()))},
        {Rect(all.minX(), y0, x0 - all.minX(), y1 - y0),
         Vec2(std::min(0.f, all.minX() - reach.minX()), 0.f)},
        {Rect(x1, y0, all.maxX() - x1, y1 - y0),
         Vec2(std::max(0.f, all.maxX() - reach.maxX()), 0.f)},
    };
    for (const Band& band : bands) {
        if (band.area.size.width <= 0.f || band.area.size.height <= 0.f) {
            continue;
        }
        list.pushClip(this, band.area);
        // Copied from the parent for each band, so that shifts don't add up.
        DrawState moved = parent;
        moved.transform =
            Affine::translation(band.shift.x, band.shift.y).multiply(parent.transform);
        Node::visit(list, moved);
        list.popClip(this);
    }
}

}  // namespace engine
