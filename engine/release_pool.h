#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed to autorelease(): each is released once when the pool drains, at the end of
// every frame (Stage::step) and when the context goes.
class ReleasePool {
  public:
    ReleasePool() = default;
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;
    ~ReleasePool();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every object added so far (and those added while draining).
    void drain();
    size_t size() const { return objects_.size(); }
    // True when object waits in the pool.
    bool contains(const Ref* object) const;

  private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
