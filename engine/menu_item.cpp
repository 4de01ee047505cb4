/*
 * Implements pressable items that run a call-back, and a variant that swaps two pictures while
 * pressed. Selecting only changes state and look; activate() alone runs the call-back. The picture
 * variant adds its sprites as children, which retains them, so its own sprite pointers are plain
 * ones.
 */
#include "engine/menu_item.h"

#include "engine/sprite.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) {
        return false;
    }
    callback_ = std::move(callback);
    return true;
}

// Leaves the selected state and the look as they are.
void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        // Keep this item alive and the call-back intact while it runs.
        RefPtr<MenuItem> keep(this);
        // A call-back may call setCallback() on its own item, which would destroy the function
        // being run if it were not a copy.
        Callback callback = callback_;
        callback(this);
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    auto* item = new MenuItemImage();
    // Only a fully set-up item goes to the autorelease pool; a failed one is deleted directly.
    if (item->initWithFiles(normalFile, selectedFile, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  Callback callback) {
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    normal_ = Sprite::create(normalFile);
    // With a zero anchor the picture's bottom-left corner sits on the item's origin, so it fills
    // rect().
    normal_->setAnchorPoint(Vec2::ZERO);
    addChild(normal_);
    // With an empty name there is no second picture, and a pressed item keeps showing the normal
    // one.
    if (!selectedFile.empty()) {
        selectedImage_ = Sprite::create(selectedFile);
        selectedImage_->setAnchorPoint(Vec2::ZERO);
        selectedImage_->setVisible(false);
        addChild(selectedImage_);
    }
    // Taken from the normal picture alone, so the touch area stays the same while pressed.
    setContentSize(normal_->getContentSize());
    return true;
}

void MenuItemImage::selected() {
    MenuItem::selected();
    if (selectedImage_ != nullptr) {
        selectedImage_->setVisible(true);
        normal_->setVisible(false);
    }
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    normal_->setVisible(true);
    if (selectedImage_ != nullptr) {
        selectedImage_->setVisible(false);
    }
}

// Names the normal picture even while the selected one shows, and gives "" before initWithFiles()
// has run.
std::string MenuItemImage::pictureName() const {
    return normal_ != nullptr ? normal_->pictureName() : std::string();
}

}  // namespace engine
