#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/event_listener.h"

namespace engine {

// Key listener: every registered listener gets each key, in priority order.
class KeyListener : public EventListener {
  public:
    static KeyListener* create();
    KeyListener() : EventListener(Kind::Key) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
