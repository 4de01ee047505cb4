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
    const float x0 = std::clamp(inner_.minX(), all.minX(), all.maxX());
    const float x1 = std::clamp(inner_.maxX(), x0, all.maxX());
    const float y0 = std::clamp(inner_.minY(), all.minY(), all.maxY());
    const float y1 = std::clamp(inner_.maxY(), y0, all.maxY());
    // Below, above, then left and right of the inner rectangle.
    const Rect bands[] = {
        Rect(all.minX(), all.minY(), all.size.width, y0 - all.minY()),
        Rect(all.minX(), y1, all.size.width, all.maxY() - y1),
        Rect(all.minX(), y0, x0 - all.minX(), y1 - y0),
        Rect(x1, y0, all.maxX() - x1, y1 - y0),
    };
    for (const Rect& band : bands) {
        if (band.size.width <= 0.f || band.size.height <= 0.f) {
            continue;
        }
        list.pushClip(this, band);
        Node::visit(list, parent);
        list.popClip(this);
    }
}

}  // namespace engine
