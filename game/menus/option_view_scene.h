#pragma once

#include "engine/color_layer.h"
#include "engine/event.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine

namespace klondike {

// The options screen: seven check boxes with a title and a one-line explanation each, under a
// title bar whose right half closes the screen. Every toggle is stored at once; the game scene
// reads the settings again when it is shown after this screen.
class OptionViewScene : public engine::ColorLayer {
  public:
    static constexpr int kTagTitleBar = 1;
    static constexpr int kTagFirstCheckBox = 10;  // + row
    static constexpr int kRows = 7;

    // A scene holding a new options screen.
    static engine::Scene* createScene();
    static OptionViewScene* create();

    bool init() override;

    // Builds the seven rows from the stored settings.
    void setCheckBox();
    // Stores the new state of a row's box.
    void runCheckBoxPressed(char index, bool checked);
    // Leaves the screen (the game manager pops it).
    void closeSelfView();

    // Closes the screen on a touch on the right half of the title bar; always claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Closes the screen on the back key.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

  private:
    bool isJapanese = false;  // Japanese texts and pictures
};

}  // namespace klondike
