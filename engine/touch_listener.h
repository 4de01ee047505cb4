#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/event_listener.h"
#include "engine/geometry.h"

namespace engine {

class Touch;

// Single-touch listener. Only a listener that claimed the touch (onTouchBegan returned true)
// gets its moved, ended and cancelled calls. A swallowing listener that claims a touch keeps
// the lower-priority listeners from seeing it begin.
class TouchListener : public EventListener {
  public:
    static TouchListener* create();
    TouchListener() : EventListener(Kind::Touch) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A mouse wheel turned over the point (design units, GL) by units (design units; positive:
    // towards the end of the content). True when the listener took it.
    std::function<bool(Vec2 point, float units)> onScrolled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // Ordered as if in front of the owner's descendants (used by the scroll view, which must see
    // a touch before the items inside it).
    void setBeforeDescendants(bool before) { beforeDescendants_ = before; }
    bool isBeforeDescendants() const { return beforeDescendants_; }

  private:
    bool swallow_ = false;
    bool beforeDescendants_ = false;
};

}  // namespace engine
