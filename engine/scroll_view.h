#pragma once

#include "engine/node.h"

namespace engine {

class Touch;
class TouchListener;

// A scrolling window onto a taller inner container. The content size is the visible window
// (drawn clipped); children added with addChild go into the inner container. It starts scrolled
// to the top (the container's top edge at the window's top). Dragging scrolls; with bounce a drag
// may pull past an end and springs back when released. It claims touches that begin inside it
// without swallowing them; items inside it keep working for touches that do not move, and a drag
// of more than kDragThreshold units cancels their press. Anchor (0, 0).
class ScrollView : public Node {
  public:
    enum class Direction { Vertical };
    // Distance in design units after which a touch is a drag.
    static constexpr float kDragThreshold = 8.0f;
    // Seconds a bounce back or an animated scroll takes by default.
    static constexpr float kBounceTime = 0.3f;

    static ScrollView* create();
    ScrollView();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    // The visible window.
    void setContentSize(Size size) override;
    Node* getInnerContainer() const { return inner_; }
    // Children go into the inner container.
    void addChild(Node* child, int localZOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    // Looks in the inner container.
    Node* getChildByTag(int tag) const override;

    void jumpToTop();
    void jumpToBottom();
    // Jumps to percent (0 = top, 100 = bottom).
    void jumpToPercentVertical(float percent);
    // Scrolls to percent over time seconds (0: at once).
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    // How far the container is scrolled down from the top, in design units (0 at the top).
    float getScrolledFromTop() const;
    // True while a touch drags the content.
    bool isDragging() const { return dragging_; }
    // True while the content moves by itself (bounce, inertia or an animated scroll).
    bool isAutoScrolling() const { return autoScrolling_ || inertia_; }

    // True when a scroll view above node clips the world point away (a touch there cannot reach
    // what lies inside the view).
    static bool isClippedAway(const Node* node, Vec2 world);

    void update(float dt) override;
    void visit(DrawList& list, const DrawState& parent) override;
    const char* kindName() const override { return "scrollView"; }

  private:
    bool onBegan(Touch* touch);
    bool onScrolled(Vec2 point, float units);
    void onMoved(Touch* touch);
    void onEnded(Touch* touch);
    // The container's lowest and highest y (the highest shows the content's bottom).
    float topY() const;
    float bottomY() const;
    void setContainerY(float y);
    void startAutoScroll(float targetY, float time);

    Node* inner_ = nullptr;
    TouchListener* listener_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool tracking_ = false;
    bool dragging_ = false;
    bool autoScrolling_ = false;
    float velocity_ = 0.0f;
    double lastMoveTime_ = 0.0;
    float autoFrom_ = 0.0f, autoTo_ = 0.0f, autoTime_ = 0.0f, autoElapsed_ = 0.0f;
    bool inertia_ = false;
};

}  // namespace engine
