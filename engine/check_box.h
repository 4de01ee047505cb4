#pragma once

#include <functional>
#include <string>

#include "engine/node.h"

namespace engine {

class Sprite;
class Touch;
class TouchListener;

// A check box: a box picture, a pressed-box picture shown while a touch presses it, a check mark
// shown while selected, and pictures for the disabled state. A touch that begins and ends on it
// toggles it and fires the listener; setSelected() never fires. Anchor (0.5, 0.5); it swallows
// the touches it claims.
class CheckBox : public Node {
  public:
    using Listener = std::function<void(CheckBox*, bool selected)>;

    static CheckBox* create(const std::string& box, const std::string& boxSelected,
                            const std::string& check, const std::string& boxDisabled,
                            const std::string& checkDisabled);
    virtual bool initWithFiles(const std::string& box, const std::string& boxSelected,
                               const std::string& check, const std::string& boxDisabled,
                               const std::string& checkDisabled);

    // Sets the state without firing the listener.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(Listener listener) { listener_ = std::move(listener); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // True while a touch presses it.
    bool isPressed() const { return pressed_; }

    const char* kindName() const override { return "checkBox"; }
    std::string pictureName() const override;

  private:
    bool hit(const Touch* touch) const;
    void refresh();

    Sprite* box_ = nullptr;
    Sprite* boxSelected_ = nullptr;
    Sprite* check_ = nullptr;
    Sprite* boxDisabled_ = nullptr;
    Sprite* checkDisabled_ = nullptr;
    std::string boxFile_;
    Listener listener_;
    bool selected_ = false;
    bool enabled_ = true;
    bool pressed_ = false;
};

}  // namespace engine
