/*
 * Tracks a finger's start, previous and current points, each in both coordinate forms.
 */
#include "engine/touch.h"

namespace engine {

void Touch::begin(int id, Vec2 location, Vec2 locationInView) {
    id_ = id;
    // All three points coincide, so getDelta() is zero until the first moveTo().
    location_ = start_ = previous_ = location;
    locationInView_ = startInView_ = previousInView_ = locationInView;
}

void Touch::moveTo(Vec2 location, Vec2 locationInView) {
    previous_ = location_;
    previousInView_ = locationInView_;
    location_ = location;
    locationInView_ = locationInView;
}

}  // namespace engine
