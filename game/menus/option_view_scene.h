#pragma once

#include "engine/color_layer.h"
#include "engine/event.h"
#include "engine/ref.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine

namespace klondike {

// The options screen: eight check boxes with a title and a one-line explanation each, under a
// title bar whose right half closes the screen. Every toggle is stored at once; the game scene
// reads the settings again when it shows again.
class OptionViewScene : public engine::ColorLayer {
  public:
    // Tag of the check box of row 0; row j has kCheckBoxTag + j.
    static constexpr int kCheckBoxTag = 10;
    static constexpr int kRowCount = 8;

    // A scene holding one new options screen, for the game manager to push.
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(OptionViewScene)

    // Builds the white screen, its listeners, the title bar and the rows.
    bool init() override;
    // Builds the eight rows: check box, title and explanation.
    void setCheckBox();
    // Design units between two rows on a screen h units tall: 56 on the short design, else
    // 68, less where that many rows would not fit above the bottom edge.
    static float rowSpacing(float h, int bgType);
    // Stores the change of one row's box (checked: the box is now selected).
    void runCheckBoxPressed(signed char index, bool checked);
    // Asks the game manager to close the screen.
    void closeSelfView();

    // Closes the screen on a touch on the right half of the title bar; always claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Closes the screen on the back key.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    bool getIsJapanese() const { return isJapanese; }

  private:
    // The language of the texts, taken from the game manager when the screen is built.
    bool isJapanese = false;
};

}  // namespace klondike
