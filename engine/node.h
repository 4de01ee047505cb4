#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class DrawList;
class Touch;

// What a parent hands down to its children while drawing: the node-to-world transform (design
// units), and the displayed colour and opacity so far.
struct DrawState {
    Affine transform;
    Color3 color = Color3::WHITE;
    uint8_t opacity = 255;
};

// A node of the scene graph. Children are kept (retained) by their parent, sorted by local
// z-order with ties in order of arrival. Positions and sizes are design units, origin bottom left.
// Subclasses overriding onEnter/onExit/onEntryFinished/cleanup must call the base version.
class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // A plain node (autoreleased).
    static Node* create();
    Node();
    // Second-phase set-up run by create(); true on success.
    virtual bool init();

    // --- Tree ---------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Removes child; with cleanup its (and its descendants') actions, schedules and listeners go.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    // The first child with this tag in drawing order, or null.
    virtual Node* getChildByTag(int tag) const;
    // The children in drawing order (sorted on demand, stable for equal z-orders).
    const std::vector<RefPtr<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return localZOrder_; }
    // Changing the z-order makes the node the latest arrival among its new equals.
    void setLocalZOrder(int z);
    // Sorts the children now (done lazily otherwise).
    void sortAllChildren() const;

    // --- Geometry -----------------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Anchor in fractions of the content size; rotation and scale happen about it.
    void setAnchorPoint(Vec2 anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // The anchor in design units inside the content.
    Vec2 getAnchorPointInPoints() const;
    // When true the position places the node's bottom-left corner instead of its anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    // The x scale (meant for nodes scaled uniformly).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Rotation in degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Own colour; the displayed colour is multiplied down the tree.
    virtual void setColor(Color3 color);
    const Color3& getColor() const { return color_; }
    // Own opacity 0..255; the displayed opacity is multiplied down the tree.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    Color3 getDisplayedColor() const;
    uint8_t getDisplayedOpacity() const;
    // Horizontal squeeze in [-1, 1] about the anchor, applied when drawing (card turn); 1 = none.
    void setTurn(float turn);
    float getTurn() const { return turn_; }

    // The content rectangle in the parent's space (axis aligned).
    Rect getBoundingBox() const;
    Affine getNodeToParentTransform() const;
    Affine getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- Lifecycle ----------------------------------------------------------------------------
    // Entered a running scene (recurses into the children).
    virtual void onEnter();
    // Left the running scene (recurses).
    virtual void onExit();
    // The scene's entry transition has finished: at first display and after a pop (recurses).
    virtual void onEntryFinished();
    // Stops actions, schedules and listeners of this node and its descendants.
    virtual void cleanup();
    // True while in the running scene (or a scene of a running transition).
    bool isRunning() const { return running_; }

    // --- Actions ------------------------------------------------------------------------------
    // Runs action on this node (retained until done or stopped); it starts counting next frame.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    bool isRunningAnyAction() const { return getNumberOfRunningActions() > 0; }

    // --- Schedules ----------------------------------------------------------------------------
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    // Calls fn every interval seconds (0: every frame). Scheduling an existing key again only
    // changes its interval.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    // Calls fn once, delay seconds from now.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every schedule of this node, the per-frame update included.
    void unscheduleAll();
    // The per-frame routine of scheduleUpdate(); dt in seconds.
    virtual void update(float dt);

    // --- Drawing ------------------------------------------------------------------------------
    // Adds the draw commands of this subtree: children with z < 0, the node, the others.
    virtual void visit(DrawList& list, const DrawState& parent);
    // Adds the node's own commands (nothing for a plain node).
    virtual void draw(DrawList& list, const DrawState& state);

    // --- Description (the desktop host's `tree` output) -------------------------------------
    virtual const char* kindName() const { return "node"; }
    // Picture file or frame name, "" when none.
    virtual std::string pictureName() const { return std::string(); }
    // Label text, "" when none.
    virtual std::string labelText() const { return std::string(); }

    ~Node() override;

  protected:
    // The draw state of this node from its parent's: transform, colour, opacity.
    DrawState childState(const DrawState& parent) const;

  private:
    friend class ActionManager;
    friend class Scheduler;
    friend class Events;

    void detachChild(size_t index, bool cleanup);
    void insertChild(Node* child, int localZOrder, int tag);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    float turn_ = 1.0f;
    Color3 color_ = Color3::WHITE;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    bool entryFinished_ = false;
    mutable bool childrenSorted_ = true;
    int tag_ = kInvalidTag;
    int localZOrder_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;

    // Bookkeeping of the action manager, the scheduler and the event dispatcher.
    std::vector<RefPtr<Action>> actions_;
    bool actionsLocked_ = false;
    bool inActionList_ = false;
    bool inScheduler_ = false;
    bool hasListeners_ = false;
};

}  // namespace engine
