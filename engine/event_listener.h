#pragma once

#include <cstdint>

#include "engine/ref.h"

namespace engine {

class Node;

// Base of the listeners registered with Events.
class EventListener : public Ref {
  public:
    enum class Kind { Touch, Key, Custom };
    Kind getKind() const { return kind_; }
    // A disabled listener gets nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // True while registered with the dispatcher.
    bool isRegistered() const { return registered_; }
    // The node whose drawing order gives the priority (null for fixed priority).
    Node* getOwner() const { return owner_; }
    int getFixedPriority() const { return fixedPriority_; }

  protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

  private:
    friend class Events;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* owner_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

}  // namespace engine
