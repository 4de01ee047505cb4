#pragma once

#include <functional>
#include <string>

#include "engine/node.h"

namespace engine {

class Sprite;

// A button of a Menu: enabled or not, selected while a touch presses it, activate() fires the
// call-back. Anchor (0.5, 0.5).
class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem*)>;

    MenuItem();
    bool init() override;
    virtual bool initWithCallback(Callback callback);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Shows the pressed look.
    virtual void selected();
    // Shows the normal look.
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // Fires the call-back (when enabled).
    virtual void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The item's area in its own space.
    Rect rect() const { return Rect(Vec2::ZERO, getContentSize()); }

    const char* kindName() const override { return "menuItem"; }

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item shown by a normal and a selected picture (content size of the normal picture).
class MenuItemImage : public MenuItem {
  public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    virtual bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                               Callback callback);

    void selected() override;
    void unselected() override;
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selectedImage_; }
    std::string pictureName() const override;

  private:
    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
};

}  // namespace engine
