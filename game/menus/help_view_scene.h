#pragma once

#include "engine/color_layer.h"
#include "engine/event.h"
#include "engine/ref.h"

namespace engine {
class MenuItem;
class Scene;
class Touch;
}  // namespace engine

namespace klondike {

// The help screen: one tall help picture in a vertically scrolling view, with the button that
// resets the win counts at the bottom of the scrolled content, under a title bar whose right half
// closes the screen.
class HelpViewScene : public engine::ColorLayer {
  public:
    // Tags: the scrolling view among the layer's children, the help picture in its content.
    static constexpr int kScrollViewTag = 2;
    static constexpr int kHelpPictureTag = 3;
    // How long the message of a reset stays, seconds.
    static constexpr float kMessageSeconds = 3.f;

    // A scene holding one new help screen, for the game manager to push.
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(HelpViewScene)

    // Builds the white screen, its listeners, the scrolling help picture with the reset button,
    // and the title bar.
    bool init() override;
    // Asks the game manager to close the screen.
    void closeSelfView();
    // The reset button: resets the win counts and shows a message for kMessageSeconds.
    void runRecordReset(engine::MenuItem* sender);

    // Closes the screen on a touch on the right half of the title bar; always claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Closes the screen on the back key.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
};

}  // namespace klondike
