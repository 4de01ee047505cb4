#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {

// A node that draws its children only around a rectangle: in the bands of the surface outside
// `inner` (design units, GL), each band clipped, so that nothing is drawn twice where the
// scenes cover the surface themselves. Children that stop short of the surface's edge are moved
// out to it in that edge's band, so that a picture at its own size fills a sliver beside itself
// without a second, scaled copy. A stage's backdrop (the felt beside a narrowed frame, the sliver
// a felt of the phone's size leaves) is one.
class Surround : public Node {
  public:
    static Surround* create();
    // What the scenes cover; the children show everywhere else on the surface.
    void setInner(const Rect& inner) { inner_ = inner; }
    const Rect& getInner() const { return inner_; }

    void visit(DrawList& list, const DrawState& parent) override;
    const char* kindName() const override { return "surround"; }

  private:
    Rect inner_;
};

}  // namespace engine
