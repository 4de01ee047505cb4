#pragma once

#include <vector>

#include "engine/layer.h"
#include "engine/menu_item.h"

namespace engine {

class Touch;
class TouchListener;

// Holds menu items and handles their touches: it claims (and swallows) a touch that begins on an
// enabled, visible item while the menu and its ancestors are visible, shows the item selected
// while the touch is over it and fires it when the touch ends on it. Position (0, 0); the items
// are placed by the caller.
class Menu : public Layer {
  public:
    static Menu* create(const std::vector<MenuItem*>& items);
    static Menu* create() { return create(std::vector<MenuItem*>{}); }
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item under a touch in GL design units (front-most first), or null.
    MenuItem* itemAt(Vec2 location) const;
    // Drops the current press without firing (a scroll view starting to drag does this).
    void cancelPress();
    TouchListener* getTouchListener() const { return listener_; }

    void cleanup() override;
    const char* kindName() const override { return "menu"; }

  private:
    bool onBegan(Touch* touch);
    void onMoved(Touch* touch);
    void onEnded(Touch* touch);
    bool ancestorsVisible() const;

    TouchListener* listener_ = nullptr;
    RefPtr<MenuItem> pressed_;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
