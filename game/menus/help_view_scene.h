#pragma once

#include "engine/color_layer.h"
#include "engine/event.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine

namespace klondike {

// The help screen: one tall help picture in a vertically scrolling view, with the record-reset
// button at the bottom of the scrolled content, under a title bar whose right half closes it.
class HelpViewScene : public engine::ColorLayer {
  public:
    static constexpr int kTagTitleBar = 1;
    static constexpr int kTagScrollView = 2;
    static constexpr int kTagHelpPicture = 3;  // inside the scrolling view's content

    // A scene holding a new help screen.
    static engine::Scene* createScene();
    static HelpViewScene* create();

    bool init() override;

    // Leaves the screen (the game manager pops it).
    void closeSelfView();

    // Closes the screen on a touch on the right half of the title bar; always claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Closes the screen on the back key.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

  private:
    // The reset button: clears the win counts and shows a message for a while.
    void runResetPressed();
};

}  // namespace klondike
