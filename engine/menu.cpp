/*
 * Builds a menu from a list of items and turns the events of one touch into item selection and a
 * call-back. onBegan claims the touch, onMoved shifts the selection, and onEnded or cancelPress
 * finishes it. While tracking_ is true the touch belongs to this menu, even when pressed_ is null
 * because the touch has slid off the items.
 */
#include "engine/menu.h"

#include "engine/context.h"
#include "engine/scroll_view.h"

namespace engine {

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (menu->initWithItems(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    int order = 0;
    // Null entries are skipped without using up a z-order: {a, null, b} gives a order 0 and b
    // order 1.
    for (MenuItem* item : items) {
        if (item != nullptr) {
            addChild(item, order++);
        }
    }
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { cancelPress(); };
    // The handlers capture this, so the listener is registered under this node, the key by which
    // Node::cleanup() and the destructor remove listeners.
    ctx().events().addListener(listener_, this);
    return true;
}

bool Menu::ancestorsVisible() const {
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemAt(Vec2 location) const {
    const auto& children = getChildren();
    // Walks against the drawing order, so where items overlap the one drawn last wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        if (item->rect().containsPoint(item->convertToNodeSpace(location))) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onBegan(Touch* touch) {
    // One touch at a time: a second one is refused while the first is still tracked.
    if (!enabled_ || tracking_ || !isRunning() || !ancestorsVisible()) {
        return false;
    }
    MenuItem* item = itemAt(touch->getLocation());
    if (item == nullptr || ScrollView::isClippedAway(item, touch->getLocation())) {
        return false;
    }
    pressed_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onMoved(Touch* touch) {
    if (!tracking_) {
        return;
    }
    MenuItem* item = itemAt(touch->getLocation());
    // Sliding off leaves pressed_ null but keeps tracking, so sliding back, or onto another item,
    // selects again.
    if (item != pressed_.get()) {
        if (pressed_) {
            pressed_->unselected();
        }
        pressed_ = item;
        if (pressed_) {
            pressed_->selected();
        }
    }
}

void Menu::onEnded(Touch* touch) {
    if (!tracking_) {
        return;
    }
    // The press state is cleared before the call-back runs, so the menu is ready for a new touch;
    // the local reference keeps the item alive meanwhile.
    tracking_ = false;
    RefPtr<MenuItem> item = pressed_;
    pressed_.reset();
    if (item) {
        item->unselected();
        // An item that was removed, hidden or disabled during the press does not fire.
        if (item->getParent() == this && item == itemAt(touch->getLocation())) {
            item->activate();
        }
    }
}

void Menu::cancelPress() {
    if (pressed_) {
        pressed_->unselected();
    }
    pressed_.reset();
    tracking_ = false;
}

void Menu::cleanup() {
    cancelPress();
    Layer::cleanup();
}

}  // namespace engine
