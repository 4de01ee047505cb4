/*
 * Brings touches, scrolls, keys and named events to the registered listeners. Touches, scrolls and
 * keys go through ordered(), which puts negative fixed priorities first, then the running scene's
 * nodes from front to back, then positive priorities; named events go in order of registration.
 * The listeners that claim a touch when it begins are the ones that get its moves and its end or
 * cancel. Call-backs may remove listeners or abort the touch, so the loops hold references and
 * look at the state again before each call. A stage in transition blocks input but not named
 * events.
 */
#include "engine/events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

namespace {

// Drawing-order positions of the nodes of a tree (children z < 0, the node, the others).
// Listeners that must come before their owner's descendants get the position just past the
// last one of the subtree.
class DrawOrder {
  public:
    // Without a root nothing is numbered, and position() answers -1 for every node.
    explicit DrawOrder(const Node* root) {
        if (root != nullptr) {
            walk(root);
        }
    }
    // The position of node, or a negative value when it is not in the tree.
    double position(const Node* node, bool beforeDescendants) const {
        auto it = positions_.find(node);
        if (it == positions_.end()) {
            return -1.0;
        }
        // With a node at 1 whose later children are at 2 and 3, last is 3 and the result 3.5:
        // ahead of both children when the highest goes first, yet still behind whatever is drawn
        // next, at 4.
        return beforeDescendants ? it->second.last + 0.5 : it->second.own;
    }

  private:
    // own is the node's number in drawing order, last the highest number in its subtree; they are
    // equal when nothing below the node is drawn after it.
    struct Place {
        double own = 0.0;
        double last = 0.0;
    };

    void walk(const Node* node) {
        const auto& children = node->getChildren();
        size_t i = 0;
        // Relies on children sorted by local z: the first one at 0 or above ends this loop, and
        // the rest are numbered after the node.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            walk(children[i].get());
        }
        Place place;
        place.own = static_cast<double>(next_++);
        for (; i < children.size(); ++i) {
            walk(children[i].get());
        }
        place.last = static_cast<double>(next_ - 1);
        positions_[node] = place;
    }

    std::unordered_map<const Node*, Place> positions_;
    uint64_t next_ = 0;
};

// Strictly below: the search starts at the parent, so a node is not its own descendant. Null for
// either gives false.
bool isDescendant(const Node* node, const Node* ancestor) {
    for (const Node* p = node ? node->getParent() : nullptr; p != nullptr; p = p->getParent()) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The new listener is left to autorelease; registering it takes a reference that outlasts that.
TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyListener* KeyListener::create() {
    auto* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

CustomListener* CustomListener::create(const std::string& name,
                                       std::function<void(CustomEvent*)> fn) {
    auto* listener = new CustomListener(name, std::move(fn));
    listener->autorelease();
    return listener;
}

Events::Events(Context& context) : context_(context) {}

Events::~Events() {
    for (Entry& entry : listeners_) {
        // A listener can outlive the dispatcher through other references. With the flag left set,
        // add() would refuse it from then on.
        entry.listener->registered_ = false;
    }
}

// A listener already registered keeps its old owner and priority; to change them it has to be
// removed and added again.
void Events::add(EventListener* listener, Node* owner, int fixedPriority) {
    if (listener == nullptr || listener->registered_) {
        return;
    }
    listener->registered_ = true;
    listener->owner_ = owner;
    listener->fixedPriority_ = fixedPriority;
    // Breaks ties between equal ranks, the earlier registration first. A listener added again gets
    // a new number and so goes behind its equals.
    listener->order_ = nextOrder_++;
    if (owner != nullptr) {
        // Removing a single listener does not reset this, so true means only that the node may
        // have some; removeListenersFor clears it.
        owner->hasListeners_ = true;
    }
    listeners_.push_back(Entry{RefPtr<EventListener>(listener)});
}

void Events::addListener(EventListener* listener, Node* owner) {
    if (owner == nullptr) {
        return;
    }
    add(listener, owner, 0);
}

void Events::addListener(EventListener* listener, int fixedPriority) {
    // Zero is turned into 1, so the listener comes after the scene graph, level with others of
    // priority 1.
    add(listener, nullptr, fixedPriority == 0 ? 1 : fixedPriority);
}

void Events::removeListener(EventListener* listener) {
    if (listener == nullptr || !listener->registered_) {
        return;
    }
    // Cleared before the entry goes, because a dispatch under way may still hold this listener and
    // skips it by this flag.
    listener->registered_ = false;
    // Hold it until the end of the frame: it may be the one whose call-back is running.
    listener->retain();
    listener->autorelease();
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Entry& e) { return e.listener.get() == listener; }),
                     listeners_.end());
}

void Events::removeListenersFor(Node* node) {
    if (node == nullptr) {
        return;
    }
    // Gathered first, since removeListener erases from listeners_ and would upset a loop over it.
    std::vector<EventListener*> owned;
    for (const Entry& entry : listeners_) {
        if (entry.listener->owner_ == node) {
            owned.push_back(entry.listener.get());
        }
    }
    for (EventListener* listener : owned) {
        // A claim can keep the listener beyond the node's life, and cancelTouchBelow follows
        // owner_ without asking whether the listener is still registered.
        listener->owner_ = nullptr;
        removeListener(listener);
    }
    node->hasListeners_ = false;
}

CustomListener* Events::addCustomListener(const std::string& name,
                                          std::function<void(CustomEvent*)> fn) {
    CustomListener* listener = CustomListener::create(name, std::move(fn));
    add(listener, nullptr, 1);
    return listener;
}

CustomListener* Events::addCustomListener(const std::string& name,
                                          std::function<void(CustomEvent*)> fn, Node* owner) {
    CustomListener* listener = CustomListener::create(name, std::move(fn));
    // A null owner gives a listener bound to no node, whereas addListener with a null owner
    // registers nothing.
    add(listener, owner, owner ? 0 : 1);
    return listener;
}

void Events::dispatchCustom(const std::string& name, void* userData) {
    // The matching listeners are collected before the first call, so one added by a call-back
    // misses this event and one removed or disabled meanwhile is skipped. Neither priority nor
    // whether the owner is running counts here.
    std::vector<RefPtr<CustomListener>> targets;
    for (const Entry& entry : listeners_) {
        if (entry.listener->kind_ == EventListener::Kind::Custom) {
            auto* custom = static_cast<CustomListener*>(entry.listener.get());
            if (custom->getEventName() == name) {
                targets.emplace_back(custom);
            }
        }
    }
    CustomEvent event(name, userData);
    for (const RefPtr<CustomListener>& listener : targets) {
        if (!listener->registered_ || !listener->enabled_) {
            continue;
        }
        listener->call(&event);
        if (event.isStopped()) {
            break;
        }
    }
}

bool Events::inputBlocked() const {
    return context_.stage().isInTransition();
}

// Asked when the order is made and again just before a call, since an earlier call-back may have
// removed or disabled the listener or stopped its owner.
bool Events::deliverable(const EventListener& listener) const {
    if (!listener.registered_ || !listener.enabled_) {
        return false;
    }
    return listener.owner_ == nullptr || listener.owner_->isRunning();
}

// The listeners of kind that can get input now, first to last. The references in the result keep a
// listener alive through the caller's loop even if a call-back removes it.
std::vector<RefPtr<EventListener>> Events::ordered(EventListener::Kind kind) {
    struct Ranked {
        EventListener* listener;
        int group;  // 0 fixed negative, 1 scene graph, 2 fixed positive
        double rank;
    };
    std::vector<Ranked> ranked;
    // Numbering walks the whole running scene, so it is done only when a listener of this kind has
    // an owner.
    bool needsOrder = false;
    for (const Entry& entry : listeners_) {
        if (entry.listener->kind_ == kind && entry.listener->owner_ != nullptr) {
            needsOrder = true;
        }
    }
    const DrawOrder order(needsOrder ? context_.stage().getRunningScene() : nullptr);
    for (const Entry& entry : listeners_) {
        EventListener* l = entry.listener.get();
        if (l->kind_ != kind || !deliverable(*l)) {
            continue;
        }
        if (l->owner_ != nullptr) {
            const bool before = kind == EventListener::Kind::Touch &&
                                static_cast<TouchListener*>(l)->isBeforeDescendants();
            const double position = order.position(l->owner_, before);
            // The owner is not in the running scene's tree, so it has no place in the drawing
            // order and its listener is left out.
            if (position < 0.0) {
                continue;
            }
            // Negated so that what is drawn last comes first: positions 2 and 5 become -2 and -5,
            // and 5 goes ahead.
            ranked.push_back({l, 1, -position});
        } else {
            ranked.push_back({l, l->fixedPriority_ < 0 ? 0 : 2, double(l->fixedPriority_)});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        return a.listener->order_ < b.listener->order_;
    });
    std::vector<RefPtr<EventListener>> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked) {
        out.emplace_back(r.listener);
    }
    return out;
}

namespace {

// v within [lo, hi]; NaN gives lo.
float within(float v, float lo, float hi) {
    return v >= lo ? (v <= hi ? v : hi) : lo;
}

// How far outside the frame a touch may lie, in frame sizes, and without a view in units.
constexpr float kReachInFrames = 1.f;
constexpr float kReachWithoutView = 1e6f;

}  // namespace

// For a frame 400 wide x is kept within -400 to 800, so 1e11 becomes 800. Without a view the frame
// counts as empty and the range is a million either way. Callers that must refuse a point rather
// than move it compare the result with what they passed in.
Vec2 Events::withinReach(Vec2 viewPixel) const {
    const View* view = context_.view();
    const Size frame = view != nullptr ? view->getSurfaceSize() : Size(0.f, 0.f);
    const float reachX = view != nullptr ? kReachInFrames * frame.width : kReachWithoutView;
    const float reachY = view != nullptr ? kReachInFrames * frame.height : kReachWithoutView;
    return Vec2(within(viewPixel.x, -reachX, frame.width + reachX),
                within(viewPixel.y, -reachY, frame.height + reachY));
}

void Events::toTouch(Vec2 viewPixel, Vec2& gl, Vec2& inView) const {
    // No screen reports a touch far outside itself; a point that lies there (a host's bad value,
    // a script's 1e11) is brought to within one frame's size of the frame, so that no later
    // conversion to columns or pixels can overflow. A drag that ends out there still ends.
    viewPixel = withinReach(viewPixel);
    const View* view = context_.view();
    if (view != nullptr) {
        inView = view->pixelToView(viewPixel);
        gl = view->convertToGL(inView);
    } else {
        // Without a view, pixels are taken as design units, unflipped.
        inView = viewPixel;
        gl = viewPixel;
    }
}

// Offers a new touch to the listeners in order. Each that answers true gets a claim, and one that
// swallows touches ends the round. If nobody claims it the touch is dropped, and its moves and end
// are ignored.
void Events::touchBegan(Vec2 viewPixel) {
    if (inputBlocked()) {
        return;
    }
    // A touch cannot begin out there (or at no number at all): it is refused.
    const Vec2 reached = withinReach(viewPixel);
    // Put as a negated equality so that NaN, which equals nothing, is refused along with points
    // that were moved.
    if (!(reached.x == viewPixel.x && reached.y == viewPixel.y)) {
        return;
    }
    // Nor on the felt beside a narrowed frame: nothing of the application lies there.
    const View* view = context_.view();
    if (view != nullptr && view->isFrameNarrowed()) {
        const Rect frame = view->getFrameRect();
        if (viewPixel.x < frame.minX() || viewPixel.x >= frame.maxX()) {
            return;
        }
    }
    // One touch is followed at a time: a second one first cancels the first, so that its claimants
    // still get a closing call.
    if (touchActive_) {
        abortTouch();
    }
    Vec2 gl, inView;
    toTouch(viewPixel, gl, inView);
    touch_.begin(nextTouchId_++, gl, inView);
    // Set before the round so that a call-back that aborts the touch can be noticed: abortTouch
    // works only on an active touch and leaves the flag false.
    touchActive_ = true;
    claims_.clear();
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListener>& l : ordered(EventListener::Kind::Touch)) {
        if (inputBlocked() || !touchActive_) {
            break;
        }
        auto* listener = static_cast<TouchListener*>(l.get());
        if (!deliverable(*listener) || !listener->onTouchBegan) {
            continue;
        }
        const bool claimed = listener->onTouchBegan(&touch_, &event);
        // The call-back itself may have started a transition or ended the touch; its answer then
        // no longer counts.
        if (inputBlocked() || !touchActive_) {
            break;
        }
        // A listener that removed itself while answering gets no claim, even if it said true.
        if (claimed && listener->registered_) {
            claims_.push_back(Claim{RefPtr<TouchListener>(listener), true});
            if (listener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    if (claims_.empty()) {
        touchActive_ = false;
    }
    Context::markScreenDirty();
}

// Moves the touch to its new point for a move, end or cancel; false tells the caller to do
// nothing. If a transition has begun, the claims are dropped here without a cancel call.
bool Events::followTouch(Vec2 viewPixel) {
    if (!touchActive_) {
        return false;
    }
    if (inputBlocked()) {
        claims_.clear();
        touchActive_ = false;
        return false;
    }
    Vec2 gl, inView;
    toTouch(viewPixel, gl, inView);
    touch_.moveTo(gl, inView);
    return true;
}

void Events::touchMoved(Vec2 viewPixel) {
    if (!followTouch(viewPixel)) {
        return;
    }
    Event event(Event::Type::Touch);
    // Goes by index because a call-back may abort the touch and empty claims_; the size test then
    // ends the loop, where an iterator would be left dangling.
    for (size_t i = 0; i < claims_.size(); ++i) {
        if (!claims_[i].active) {
            continue;
        }
        // An own reference, since the claim that holds the listener can be gone before its
        // call-back returns.
        RefPtr<TouchListener> listener = claims_[i].listener;
        if (deliverable(*listener) && listener->onTouchMoved) {
            listener->onTouchMoved(&touch_, &event);
        }
        if (inputBlocked() || event.isStopped()) {
            break;
        }
    }
    Context::markScreenDirty();
}

void Events::finishTouch(bool cancelled) {
    Event event(Event::Type::Touch);
    for (size_t i = 0; i < claims_.size(); ++i) {
        if (!claims_[i].active) {
            continue;
        }
        // Marked before the call, so that a call-back that aborts the touch in turn does not bring
        // the same listener a second closing call.
        claims_[i].active = false;
        RefPtr<TouchListener> listener = claims_[i].listener;
        if (!deliverable(*listener)) {
            continue;
        }
        auto& fn = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (fn) {
            // A copy is called, so the listener may replace or clear its own function while it
            // runs.
            auto call = fn;
            call(&touch_, &event);
        }
    }
    claims_.clear();
    touchActive_ = false;
    Context::markScreenDirty();
}

void Events::touchEnded(Vec2 viewPixel) {
    if (followTouch(viewPixel)) {
        finishTouch(false);
    }
}

void Events::touchCancelled(Vec2 viewPixel) {
    if (followTouch(viewPixel)) {
        finishTouch(true);
    }
}

// Offers the turn to the touch listeners in their usual order until one answers true. No claim is
// made, so each turn is offered afresh.
void Events::scrolled(Vec2 viewPixel, float units) {
    if (inputBlocked() || touchActive_ || !(units == units)) {
        return;  // a finger that drags has the content; no number is no turn
    }
    const Vec2 reached = withinReach(viewPixel);
    if (!(reached.x == viewPixel.x && reached.y == viewPixel.y)) {
        return;
    }
    Vec2 gl, inView;
    toTouch(viewPixel, gl, inView);
    for (const RefPtr<EventListener>& l : ordered(EventListener::Kind::Touch)) {
        auto* listener = static_cast<TouchListener*>(l.get());
        if (deliverable(*listener) && listener->onScrolled && listener->onScrolled(gl, units)) {
            return;
        }
    }
}

// Cancels at the last point the touch was moved to; without an active touch it does nothing.
void Events::abortTouch() {
    if (touchActive_) {
        finishTouch(true);
    }
}

// Cancels the touch for listeners owned by nodes below node; claims of node itself and of
// listeners elsewhere go on. Cancelled claims stay in the list as inactive, so the indices of a
// loop already running over it remain right.
void Events::cancelTouchBelow(Node* node) {
    Event event(Event::Type::Touch);
    for (size_t i = 0; i < claims_.size(); ++i) {
        Claim& claim = claims_[i];
        if (!claim.active || !isDescendant(claim.listener->owner_, node)) {
            continue;
        }
        claim.active = false;
        // Taken before the call, after which claim may refer to an entry that is gone.
        RefPtr<TouchListener> listener = claim.listener;
        if (deliverable(*listener) && listener->onTouchCancelled) {
            auto call = listener->onTouchCancelled;
            call(&touch_, &event);
        }
    }
}

// Shared path of press and release, with handler choosing the call-back. Nothing is remembered
// between the two: a release is ordered anew and can reach other listeners than the press did.
void Events::dispatchKey(KeyCode key, KeyHandler KeyListener::*handler) {
    if (inputBlocked()) {
        return;
    }
    Event event(Event::Type::Key);
    for (const RefPtr<EventListener>& l : ordered(EventListener::Kind::Key)) {
        auto* listener = static_cast<KeyListener*>(l.get());
        // Looked at before each listener, because the one before may have started a transition or
        // stopped the event.
        if (inputBlocked() || event.isStopped()) {
            break;
        }
        if (deliverable(*listener) && listener->*handler) {
            auto call = listener->*handler;
            call(key, &event);
        }
    }
}

void Events::keyPressed(KeyCode key) {
    dispatchKey(key, &KeyListener::onKeyPressed);
}

void Events::keyReleased(KeyCode key) {
    dispatchKey(key, &KeyListener::onKeyReleased);
}

size_t Events::listenerCount() const {
    // Counts every kind, and disabled listeners too.
    return listeners_.size();
}

}  // namespace engine
