/*
 * Builds a toggle from up to five pictures stacked on one centre and drives it by touch. The touch
 * handlers and setters change selected_, enabled_ and pressed_, and refresh() then works out from
 * these three flags which pictures show. A touch is claimed when it begins on the box, follows the
 * finger for the pressed look, and toggles the state only if it is also released there.
 */
#include "engine/check_box.h"

#include "engine/context.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

namespace engine {

CheckBox* CheckBox::create(const std::string& box, const std::string& boxSelected,
                           const std::string& check, const std::string& boxDisabled,
                           const std::string& checkDisabled) {
    auto* checkBox = new CheckBox();
    if (checkBox->initWithFiles(box, boxSelected, check, boxDisabled, checkDisabled)) {
        checkBox->autorelease();
        return checkBox;
    }
    // A box that failed to initialise has not been autoreleased, so it is deleted directly.
    delete checkBox;
    return nullptr;
}

bool CheckBox::initWithFiles(const std::string& box, const std::string& boxSelected,
                             const std::string& check, const std::string& boxDisabled,
                             const std::string& checkDisabled) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    boxFile_ = box;
    // The two arrays are matched by index, so their order must stay the same. An empty file name
    // leaves its slot null, which refresh() allows for.
    Sprite** slots[] = {&box_, &boxSelected_, &check_, &boxDisabled_, &checkDisabled_};
    const std::string* files[] = {&box, &boxSelected, &check, &boxDisabled, &checkDisabled};
    Size size;
    for (int i = 0; i < 5; ++i) {
        if (files[i]->empty()) {
            continue;
        }
        Sprite* sprite = Sprite::create(*files[i]);
        *slots[i] = sprite;
        addChild(sprite);
        // The widest picture sets both width and height: 40x40 and 36x50 give 40x40. On equal
        // widths the earlier one wins.
        if (sprite->getContentSize().width > size.width) {
            size = sprite->getContentSize();
        }
    }
    setContentSize(size);
    // Centring needs a second pass because the final size is known only after all the pictures are
    // loaded.
    for (Sprite* sprite : {box_, boxSelected_, check_, boxDisabled_, checkDisabled_}) {
        if (sprite != nullptr) {
            sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
        }
    }
    refresh();

    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // Returning false leaves the touch unclaimed, so a disabled or hidden box does not swallow
        // it.
        if (!enabled_ || !isRunning() || !hit(touch)) {
            return false;
        }
        pressed_ = true;
        refresh();
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        const bool over = hit(touch);
        // Redraws only when the finger crosses the edge; sliding back onto the box presses it
        // again.
        if (over != pressed_) {
            pressed_ = over;
            refresh();
        }
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        pressed_ = false;
        if (enabled_ && hit(touch)) {
            // Keep this alive through the listener, which may remove the box.
            RefPtr<CheckBox> keep(this);
            setSelected(!selected_);
            if (listener_) {
                // The call-back may replace listener_, so a copy is called. The state has already
                // changed, and isSelected() agrees with the argument.
                Listener call = listener_;
                call(this, selected_);
            }
        }
        refresh();
    };
    listener->onTouchCancelled = [this](Touch*, Event*) {
        pressed_ = false;
        refresh();
    };
    ctx().events().addListener(listener, this);
    return true;
}

bool CheckBox::hit(const Touch* touch) const {
    // A hidden ancestor hides the box too, so the whole parent chain must be visible.
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    // The rectangle test is in the box's own coordinates, while the clipping test takes the
    // touch's location unconverted.
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(convertTouchToNodeSpace(touch)) &&
           !ScrollView::isClippedAway(this, touch->getLocation());
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    refresh();
}

void CheckBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A press in progress is dropped, so the pressed look does not outlast a change of state.
    pressed_ = false;
    refresh();
}

void CheckBox::refresh() {
    auto show = [](Sprite* sprite, bool visible) {
        if (sprite != nullptr) {
            sprite->setVisible(visible);
        }
    };
    // Without a disabled picture, a disabled box keeps its normal one; the check mark below
    // follows the same rule.
    const bool disabledLook = !enabled_ && boxDisabled_ != nullptr;
    show(box_, !disabledLook && !(pressed_ && boxSelected_ != nullptr));
    show(boxSelected_, enabled_ && pressed_);
    show(boxDisabled_, disabledLook);
    const bool disabledCheck = !enabled_ && checkDisabled_ != nullptr;
    show(check_, selected_ && !disabledCheck);
    show(checkDisabled_, selected_ && disabledCheck);
}

std::string CheckBox::pictureName() const {
    // This stays the normal box's file name, whichever picture is showing.
    return boxFile_;
}

}  // namespace engine
