/*
 * Maintains the tree links, child order and running state of scene nodes. A parent retains its
 * children through RefPtr, while parent_ is a plain pointer that must be cleared when a child is
 * detached or its parent destroyed. Insertions and z-order changes only mark the order stale, and
 * getChildren() sorts when asked. Enter, exit and cleanup calls pass from a node down to its
 * children.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/context.h"

namespace engine {

namespace {

// Order of arrival of children, shared by all nodes so that it only grows.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node* Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

bool Node::init() {
    return true;
}

Node::~Node() {
    // Children may outlive this node if something else retains them, so their back pointers must
    // not be left dangling.
    for (RefPtr<Node>& child : children_) {
        child->parent_ = nullptr;
    }
    // The context may already be gone. The flags limit the calls to those managers that have this
    // node on record.
    if (Context* context = Context::currentOrNull()) {
        if (inActionList_) {
            context->actions().forget(this);
        }
        if (inScheduler_) {
            context->scheduler().forget(this);
        }
        if (hasListeners_) {
            context->events().removeListenersFor(this);
        }
    }
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    insertChild(child, localZOrder, tag);
}

void Node::insertChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr || child == this) {
        return;
    }
    // A node has one parent at a time: it must be removed from the old one first, and a refused
    // call changes nothing.
    if (child->parent_ != nullptr) {
        log("addChild: the node already has a parent");
        return;
    }
    child->tag_ = tag;
    child->localZOrder_ = localZOrder;
    child->arrival_ = nextArrival();
    child->parent_ = this;
    // The newest arrival belongs after its equals, so appending keeps the order unless the last
    // child has a higher z. After children at 0 and 5, adding 5 needs no sort, but adding 3 does.
    if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) {
        childrenSorted_ = false;
    }
    children_.emplace_back(child);
    Context::markScreenDirty();
    // A parent that is already running will not enter its children again, so the late child
    // catches up here, once it is fully linked.
    if (running_) {
        child->onEnter();
        if (entryFinished_) {
            child->onEntryFinished();
        }
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    // This reference keeps the child alive through the calls below and past the erase, which may
    // drop the last other one.
    RefPtr<Node> child = children_[index];
    // Exit and cleanup run while parent_ is still set, so overrides can still reach the parent.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    Context::markScreenDirty();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) {
        // Removing from the back means the erase has no later elements to shift.
        detachChild(children_.size() - 1, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    // The sort comes first, so among children sharing a tag the one with the lowest z-order is
    // found, then the earliest arrival.
    for (const RefPtr<Node>& child : getChildren()) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortAllChildren();
    return children_;
}

void Node::sortAllChildren() const {
    if (childrenSorted_) {
        return;
    }
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_) {
            return a->localZOrder_ < b->localZOrder_;
        }
        // std::sort is not stable, so the arrival number settles ties and keeps equal z-orders in
        // a fixed order.
        return a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again returns early, so the node keeps its place among its equals.
    if (z == localZOrder_) {
        return;
    }
    localZOrder_ = z;
    if (parent_ != nullptr) {
        arrival_ = nextArrival();
        parent_->childrenSorted_ = false;
    }
    Context::markScreenDirty();
}

void Node::onEnter() {
    // Set before the loop, so that a child added by an override meanwhile is entered by
    // insertChild().
    running_ = true;
    // Copies: an overridden routine of a child may add or remove children.
    std::vector<RefPtr<Node>> children = getChildren();
    for (const RefPtr<Node>& child : children) {
        // Skips children of the copy that were removed meanwhile or are already running, so none
        // is entered twice.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    running_ = false;
    // Reset so that a later entry has to finish anew before children added then get
    // onEntryFinished() at once.
    entryFinished_ = false;
    std::vector<RefPtr<Node>> children = getChildren();
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::onEntryFinished() {
    entryFinished_ = true;
    std::vector<RefPtr<Node>> children = getChildren();
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this) {
            child->onEntryFinished();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    if (hasListeners_) {
        if (Context* context = Context::currentOrNull()) {
            context->events().removeListenersFor(this);
        }
    }
    for (const RefPtr<Node>& child : children_) {
        child->cleanup();
    }
}

}  // namespace engine
