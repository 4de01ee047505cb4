#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/custom_listener.h"
#include "engine/event.h"
#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/key_listener.h"
#include "engine/ref.h"
#include "engine/touch.h"
#include "engine/touch_listener.h"

namespace engine {

class Context;
class Node;

// The one event dispatcher (ctx().events()). Touch and key listeners are ordered by priority:
// fixed negative priorities first (lowest first), then scene-graph listeners (front-most owner
// first, by drawing order), then fixed positive priorities. Listeners of nodes that are not
// running get nothing, and nothing reaches any scene while the stage runs a transition.
// Adding and removing listeners while an event is dispatched is safe.
class Events {
  public:
    explicit Events(Context& context);
    ~Events();
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;

    // Registers listener (retained) with the scene-graph priority of owner.
    void addListener(EventListener* listener, Node* owner);
    // Registers listener (retained) with a fixed priority (negative: before the scene graph).
    void addListener(EventListener* listener, int fixedPriority);
    void removeListener(EventListener* listener);
    // Removes every listener owned by node.
    void removeListenersFor(Node* node);
    // Registers a custom-event listener without owner (it lives until removed).
    CustomListener* addCustomListener(const std::string& name,
                                      std::function<void(CustomEvent*)> fn);
    // The same, removed with owner's clean-up; it is called whether or not owner runs.
    CustomListener* addCustomListener(const std::string& name, std::function<void(CustomEvent*)> fn,
                                      Node* owner);
    // Calls every listener of name registered before the dispatch began (and still registered).
    void dispatchCustom(const std::string& name, void* userData = nullptr);

    // Touch input from the host, in view pixels (origin top left); the view converts them. A
    // touch that begins more than one frame's size outside the frame is refused; a later phase
    // out there arrives at that distance.
    void touchBegan(Vec2 viewPixel);
    void touchMoved(Vec2 viewPixel);
    void touchEnded(Vec2 viewPixel);
    void touchCancelled(Vec2 viewPixel);
    // A mouse wheel turned over a surface pixel, by units (design units; positive: the content
    // goes on towards its end, as a page scrolls down). The first touch listener in dispatch order
    // that takes it (a scroll view under the point) has it.
    void scrolled(Vec2 viewPixel, float units);
    // Key input from the host.
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    // Cancels the current touch for claimed listeners owned by descendants of node (not node
    // itself): they get onTouchCancelled and nothing more of this touch.
    void cancelTouchBelow(Node* node);
    // Ends the current touch at once: claimed listeners get onTouchCancelled (the stage does this
    // when a transition starts).
    void abortTouch();
    // True while a touch is down.
    bool isTouchActive() const { return touchActive_; }
    // The current (or last) touch.
    const Touch& currentTouch() const { return touch_; }
    size_t listenerCount() const;

  private:
    struct Entry {
        RefPtr<EventListener> listener;
    };
    struct Claim {
        RefPtr<TouchListener> listener;
        bool active = true;
    };

    void add(EventListener* listener, Node* owner, int fixedPriority);
    // The touch or key listeners in dispatch order.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Kind kind);
    bool deliverable(const EventListener& listener) const;
    bool inputBlocked() const;
    // viewPixel brought to within one frame's size of the frame (NaN to the top left limit).
    Vec2 withinReach(Vec2 viewPixel) const;
    void toTouch(Vec2 viewPixel, Vec2& gl, Vec2& inView) const;
    // Calls onTouchEnded or onTouchCancelled of the active claims, then forgets them.
    void finishTouch(bool cancelled);
    // Moves the current touch to viewPixel; false (and the touch dropped if input is blocked)
    // when there is nothing to deliver.
    bool followTouch(Vec2 viewPixel);
    using KeyHandler = std::function<void(KeyCode, Event*)>;
    // Calls handler of every deliverable key listener, in dispatch order.
    void dispatchKey(KeyCode key, KeyHandler KeyListener::*handler);

    Context& context_;
    std::vector<Entry> listeners_;
    std::vector<Claim> claims_;
    Touch touch_;
    bool touchActive_ = false;
    int nextTouchId_ = 0;
    uint64_t nextOrder_ = 1;
};

}  // namespace engine
