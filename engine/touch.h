#pragma once

#include "engine/geometry.h"

namespace engine {

// One finger on the screen. Locations in design units: GL (origin bottom left, y up) or in the
// view (origin top left, y down).
class Touch {
  public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getStartLocationInView() const { return startInView_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getPreviousLocationInView() const { return previousInView_; }
    // Location minus the previous location (GL).
    Vec2 getDelta() const { return location_ - previous_; }

    // Starts the touch at a point (GL and view forms of the same point).
    void begin(int id, Vec2 location, Vec2 locationInView);
    // Moves it; the old point becomes the previous location.
    void moveTo(Vec2 location, Vec2 locationInView);

  private:
    int id_ = 0;
    Vec2 location_, locationInView_;
    Vec2 start_, startInView_;
    Vec2 previous_, previousInView_;
};

}  // namespace engine
