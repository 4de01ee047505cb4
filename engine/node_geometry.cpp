/*
 * Stores a node's placement and look, and derives transforms and draw states from them. Setters
 * mark the screen dirty, and no result is cached: transforms are rebuilt from the current fields
 * on request. Queries about world position or displayed colour climb the parent chain, whereas
 * visit() works downwards, handing each child the state already combined for its parent.
 */
#include <cmath>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/touch.h"

namespace engine {

void Node::setPosition(Vec2 position) {
    // Setting the same position again does not mark the screen dirty; the other setters here mark
    // it without comparing.
    if (position != position_) {
        position_ = position;
        Context::markScreenDirty();
    }
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    Context::markScreenDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    Context::markScreenDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    Context::markScreenDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    Context::markScreenDirty();
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    Context::markScreenDirty();
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    Context::markScreenDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    Context::markScreenDirty();
}

void Node::setVisible(bool visible) {
    visible_ = visible;
    Context::markScreenDirty();
}

void Node::setColor(Color3 color) {
    color_ = color;
    Context::markScreenDirty();
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    Context::markScreenDirty();
}

void Node::setTurn(float turn) {
    turn_ = turn;
    Context::markScreenDirty();
}

Color3 Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        // The product needs more than eight bits, hence unsigned. Division truncates at each
        // level: 128 under a parent of 128 gives 16384 / 255 = 64. The result never exceeds 255,
        // so the final casts lose nothing.
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned a = opacity_;
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        a = a * p->opacity_ / 255;
    }
    return static_cast<uint8_t>(a);
}

Affine Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchor_) {
        // Adding the anchor offsets the final translation below, so an unscaled, unrotated node
        // has its bottom-left corner at position_. Rotation and scale still turn about the anchor.
        origin += anchor;
    }
    // The factors act on a point from last to first: anchor to origin, scale, rotate, then move
    // into place. With size 100x40, anchor (0.5, 0.5), scale 2 and position (300, 200), the corner
    // (0, 0) becomes (-50, -20), then (-100, -40), and lands at (200, 160).
    Affine m = Affine::translation(origin.x, origin.y);
    if (rotation_ != 0.0f) {
        m = m.multiply(Affine::rotationClockwise(rotation_));
    }
    if (scaleX_ != 1.0f || scaleY_ != 1.0f) {
        m = m.multiply(Affine::scaling(scaleX_, scaleY_));
    }
    return m.multiply(Affine::translation(-anchor.x, -anchor.y));
}

Affine Node::getNodeToWorldTransform() const {
    Affine m = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        // Each ancestor multiplies from the left, so its transform is applied after those of the
        // nodes below it.
        m = p->getNodeToParentTransform().multiply(m);
    }
    return m;
}

Rect Node::getBoundingBox() const {
    // For a rotated node this is the upright rectangle around the turned content, so it can be
    // larger than the content itself.
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, contentSize_));
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch yields (0, 0), which cannot be told apart from a real touch at the node's
    // origin.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

DrawState Node::childState(const DrawState& parent) const {
    DrawState state;
    Affine local = getNodeToParentTransform();
    // The turn enters only the draw state, so bounding boxes and touch conversion still see the
    // unsqueezed node. Children are drawn squeezed too, as they inherit this transform.
    if (turn_ != 1.0f) {
        // The squeeze happens about the anchor, inside the node's own space.
        const Vec2 anchor = getAnchorPointInPoints();
        // With width 200, anchor x 0.5 and a turn of 0.5, the left edge goes from 0 to 50 and the
        // right edge from 200 to 150.
        local = local.multiply(Affine::translation(anchor.x, anchor.y))
                    .multiply(Affine::scaling(turn_, 1.0f))
                    .multiply(Affine::translation(-anchor.x, -anchor.y));
    }
    state.transform = parent.transform.multiply(local);
    state.color = {static_cast<uint8_t>(unsigned(color_.r) * parent.color.r / 255),
                   static_cast<uint8_t>(unsigned(color_.g) * parent.color.g / 255),
                   static_cast<uint8_t>(unsigned(color_.b) * parent.color.b / 255)};
    state.opacity = static_cast<uint8_t>(unsigned(opacity_) * parent.opacity / 255);
    return state;
}

void Node::visit(DrawList& list, const DrawState& parent) {
    // A hidden node ends the walk here, so its whole subtree goes undrawn whatever the children's
    // own flags say.
    if (!visible_) {
        return;
    }
    const DrawState state = childState(parent);
    // The loops below share one index and rely on sorted children: with z-orders -1, 0 and 2, the
    // first loop stops at index 1, the node draws itself, and the second loop draws the other two
    // on top.
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(list, state);
    }
    draw(list, state);
    for (; i < children_.size(); ++i) {
        children_[i]->visit(list, state);
    }
}

void Node::draw(DrawList&, const DrawState&) {}

}  // namespace engine
