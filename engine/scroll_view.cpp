/*
 * Scrolls an inner node vertically behind a clipped window by changing that node's y. Touch
 * handlers drag it directly, and on release either start a timed move back to an end or let it
 * glide; update() advances whichever of the two is active and unschedules itself once neither is.
 * The position rests between topY() and bottomY(), and larger y means further down the content.
 * init() must run before children are added, since they go to the node it creates.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/draw_list.h"

namespace engine {

namespace {

// A drag past an end moves the content by this fraction of the finger's movement.
constexpr float kOverscrollResistance = 0.5f;
// Inertia: speed kept per second, and the speed (units per second) below which it stops.
constexpr float kInertiaKeptPerSecond = 0.05f;
constexpr float kInertiaStopSpeed = 10.0f;
// Shortest time between two moves used for the release speed, in seconds.
constexpr double kMinMoveInterval = 1.0 / 120.0;
// A finger held still this long (seconds) before it lifts has stopped the content: no glide.
constexpr double kStillBeforeLift = 0.1;

}  // namespace

ScrollView* ScrollView::create() {
    return createNode<ScrollView>();
}

ScrollView::ScrollView() = default;

bool ScrollView::init() {
    if (!Node::init()) {
        return false;
    }
    inner_ = Node::create();
    // The qualified call makes inner_ a direct child; the override would forward to inner_ itself.
    Node::addChild(inner_, 0, kInvalidTag);
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(false);
    listener_->setBeforeDescendants(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onEnded(touch); };
    listener_->onScrolled = [this](Vec2 point, float units) { return onScrolled(point, units); };
    ctx().events().addListener(listener_, this);
    return true;
}

void ScrollView::setInnerContainerSize(Size size) {
    inner_->setContentSize(size);
    // A new size moves topY(), so the old position would no longer mean the same place; the scroll
    // position is reset.
    jumpToTop();
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // Until init() has made the container there is nothing to place.
    if (inner_ != nullptr) {
        jumpToTop();
    }
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container itself is a direct child of this node, so it and other nodes not inside it
    // take the base path.
    if (child != nullptr && child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}

Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}

bool ScrollView::isClippedAway(const Node* node, Vec2 world) {
    // The walk starts at the parent, so a scroll view passed as node is not tested against its own
    // window; nested views above it are each tested.
    for (const Node* n = node ? node->getParent() : nullptr; n != nullptr; n = n->getParent()) {
        if (const auto* view = dynamic_cast<const ScrollView*>(n)) {
            const Vec2 local = view->convertToNodeSpace(world);
            if (!Rect(Vec2::ZERO, view->getContentSize()).containsPoint(local)) {
                return true;
            }
        }
    }
    return false;
}

// For a window 300 high and content 1000 high this is -700, and bottomY() is 0. Content only 200
// high gives 100 for both, so it sits at the window's top with no range to scroll.
float ScrollView::topY() const {
    return getContentSize().height - inner_->getContentSize().height;
}

float ScrollView::bottomY() const {
    return std::max(topY(), 0.0f);
}

void ScrollView::setContainerY(float y) {
    inner_->setPosition(inner_->getPositionX(), y);
}

float ScrollView::getScrolledFromTop() const {
    return inner_->getPositionY() - topY();
}

void ScrollView::jumpToTop() {
    // Clearing both flags keeps the next update() from moving the content away again.
    autoScrolling_ = inertia_ = false;
    setContainerY(topY());
}

void ScrollView::jumpToBottom() {
    autoScrolling_ = inertia_ = false;
    setContainerY(bottomY());
}

void ScrollView::jumpToPercentVertical(float percent) {
    scrollToPercentVertical(percent, 0, false);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool) {
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // With the ends at -700 and 0, 25 percent gives -525.
    const float target = topY() + (bottomY() - topY()) * p;
    // This also keeps a zero time out of the division in update().
    if (time <= 0.0f) {
        autoScrolling_ = inertia_ = false;
        setContainerY(target);
        return;
    }
    startAutoScroll(target, time);
}

// Starts from wherever the content is now, so it can take over from a glide, a drag past an end or
// another animated scroll.
void ScrollView::startAutoScroll(float targetY, float time) {
    inertia_ = false;
    autoScrolling_ = true;
    autoFrom_ = inner_->getPositionY();
    autoTo_ = targetY;
    autoTime_ = time;
    autoElapsed_ = 0.0f;
    scheduleUpdate();
}

bool ScrollView::onScrolled(Vec2 point, float units) {
    const Vec2 local = convertToNodeSpace(point);
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(local) || isClippedAway(this, point)) {
        return false;
    }
    // A wheel scrolls at once, within the ends (no bounce), and stops any glide.
    inertia_ = false;
    autoScrolling_ = false;
    const float y = std::clamp(inner_->getPositionY() + units, topY(), bottomY());
    setContainerY(y);
    Context::markScreenDirty();
    return true;
}

bool ScrollView::onBegan(Touch* touch) {
    if (!isRunning()) {
        return false;
    }
    // A hidden ancestor hides this view too, so the whole chain has to be visible.
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(convertTouchToNodeSpace(touch))) {
        return false;
    }
    tracking_ = true;
    dragging_ = false;
    // Touching stops a glide or a spring back midway; if that leaves the content past an end,
    // onEnded() starts the return again, even without a drag.
    autoScrolling_ = inertia_ = false;
    velocity_ = 0.0f;
    lastMoveTime_ = ctx().stage().time();
    return true;
}

void ScrollView::onMoved(Touch* touch) {
    if (!tracking_) {
        return;
    }
    if (!dragging_) {
        const Vec2 moved = touch->getLocation() - touch->getStartLocation();
        // Only vertical distance from the start counts, and exactly 8 units is still a press. Once
        // passed, the threshold is not tested again for this touch.
        if (std::fabs(moved.y) <= kDragThreshold) {
            return;
        }
        dragging_ = true;
        // The press of an item inside becomes a scroll.
        ctx().events().cancelTouchBelow(this);
    }
    float dy = touch->getDelta().y;
    const float y = inner_->getPositionY();
    // Resistance applies only when already past an end and pulling further out, so a delta of 10
    // moves 5, while dragging back inwards keeps full speed.
    const bool past = (y < topY() && dy < 0.0f) || (y > bottomY() && dy > 0.0f);
    if (past) {
        dy *= kOverscrollResistance;
    }
    float next = y + dy;
    if (!bounce_) {
        next = std::clamp(next, topY(), bottomY());
    }
    setContainerY(next);
    const double now = ctx().stage().time();
    // The minimum interval avoids dividing by zero when two moves share one stage time; a dy of 10
    // then counts as 1200 units per second at most.
    velocity_ = static_cast<float>(dy / std::max(now - lastMoveTime_, kMinMoveInterval));
    lastMoveTime_ = now;
}

// Also handles cancelled touches. Returning from past an end takes precedence over gliding,
// whatever the release speed.
void ScrollView::onEnded(Touch*) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    const bool wasDragging = dragging_;
    dragging_ = false;
    const float y = inner_->getPositionY();
    if (y < topY()) {
        startAutoScroll(topY(), kBounceTime);
    } else if (y > bottomY()) {
        startAutoScroll(bottomY(), kBounceTime);
    } else if (wasDragging && std::fabs(velocity_) > kInertiaStopSpeed &&
               ctx().stage().time() - lastMoveTime_ < kStillBeforeLift) {
        inertia_ = true;
        scheduleUpdate();
    }
}

void ScrollView::update(float dt) {
    if (autoScrolling_) {
        autoElapsed_ += dt;
        const float t = std::min(1.0f, autoElapsed_ / autoTime_);
        // Eases out: halfway through the time, 75 percent of the distance is covered.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        // The last step sets the target itself, so rounding leaves no offset.
        setContainerY(t >= 1.0f ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * eased);
        if (t >= 1.0f) {
            autoScrolling_ = false;
        }
    } else if (inertia_) {
        float y = inner_->getPositionY() + velocity_ * dt;
        // Raising to the power dt makes the decay independent of the frame rate: 1000 units per
        // second drops to 50 after one second, however many frames that took.
        velocity_ *= std::pow(kInertiaKeptPerSecond, dt);
        if (y < topY() || y > bottomY()) {
            if (bounce_) {
                setContainerY(y);
                startAutoScroll(y < topY() ? topY() : bottomY(), kBounceTime);
                // Returning here keeps the overshoot as the start of the spring back; the clamp
                // below would remove it.
                return;
            }
            y = std::clamp(y, topY(), bottomY());
            inertia_ = false;
        }
        setContainerY(y);
        if (std::fabs(velocity_) < kInertiaStopSpeed) {
            inertia_ = false;
        }
    }
    // Jumps, touches and the wheel only clear the flags, so the update schedule ends here on the
    // next frame.
    if (!autoScrolling_ && !inertia_) {
        unscheduleUpdate();
    }
}

void ScrollView::visit(DrawList& list, const DrawState& parent) {
    if (!isVisible()) {
        return;
    }
    const DrawState state = childState(parent);
    list.pushClip(this, state.transform.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    // Takes parent rather than state, as this method does; passing state would apply this node's
    // transform twice.
    Node::visit(list, parent);
    list.popClip(this);
}

}  // namespace engine
