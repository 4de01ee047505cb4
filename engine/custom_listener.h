/*
 * Pairs an event name with a call-back, both set at construction. Events matches the name in
 * dispatchCustom and runs the function through call, which does nothing when the function is
 * empty.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/event_listener.h"

namespace engine {

// Listener of one named custom event.
class CustomListener : public EventListener {
  public:
    static CustomListener* create(const std::string& name, std::function<void(CustomEvent*)> fn);
    CustomListener(std::string name, std::function<void(CustomEvent*)> fn)
        : EventListener(Kind::Custom), name_(std::move(name)), fn_(std::move(fn)) {}

    const std::string& getEventName() const { return name_; }
    void call(CustomEvent* event) const {
        if (fn_) {
            fn_(event);
        }
    }

  private:
    std::string name_;
    std::function<void(CustomEvent*)> fn_;
};

}  // namespace engine
