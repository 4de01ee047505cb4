/*
 * Releases pooled objects in batches, swapping the list out first because a destructor may add
 * more objects to the pool during the loop.
 */
#include "engine/release_pool.h"

#include <algorithm>

#include "engine/ref.h"

namespace engine {

ReleasePool::~ReleasePool() {
    drain();
}

void ReleasePool::drain() {
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Ref* object : draining_) {
            object->release();
        }
        draining_.clear();
    }
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
