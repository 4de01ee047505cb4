#pragma once

#include "engine/application.h"
#include "engine/geometry.h"
#include "game/app/design.h"

namespace klondike {

// The display set-up that launch chooses for a platform and frame size.
struct DisplaySetup {
    bool setsDesignResolution = false;  // false: the view's design size and scale stay as they are
    float designWidth = 0.f;            // design units
    float designHeight = 0.f;
    int bgType = design::kTallBackground;  // background type handed to the game manager
    bool isiOS = false;                    // iOS flag handed to the game manager
};

// The application object the engine starts: sets up the view for the device, tells the game
// manager the device facts, loads the card sprite sheet and runs the game scene.
class GameApp : public engine::Application {
  public:
    // Name of the view created when the host has none.
    static constexpr const char* kViewName = "Klondike";
    // The card sprite sheet (faces, backs, firework particles).
    static constexpr const char* kSpriteSheet = "SolitaireType-0001-default.plist";

    ~GameApp() override;
    // Prepares the view, the device facts and the first scene; true on success.
    bool launch() override;
    // The frame loop stops: no drawing, schedules or actions.
    void enterBackground() override;
    // The frame loop starts again where it stopped.
    void enterForeground() override;
    // The game in progress is written and on disk before the process ends.
    void willQuit() override;
    // A new surface shape: the felt placed again, and where the design changes with it, the
    // game scene built again for the new frame with the game in progress carried on.
    void surfaceChanged() override;
    // While the options or help screen or the play menu is open: the back key closes it.
    bool handlesBack() const override;
    // With false, the run begins with a new deal whatever game is kept (set before launch).
    void setResumesSavedGame(bool value) { resumesSavedGame = value; }
    // Red, green, blue, alpha 8 bits; depth 24; stencil 8.
    engine::GLContextAttrs glContextAttributes() override;

  private:
    // The design and background type for the view's frame as it is now, set on the view and
    // handed to the game manager.
    DisplaySetup applyDisplaySetup();
    // The felt beneath every scene, covering the surface (null where the frame is the design
    // area and the game's felt covers it).
    void placeBackdrop();
    // Builds the game scene again for the new design, carrying on from the one running.
    void relayout();

    bool resumesSavedGame = true;
    engine::Size laidOutFor;  // the design size the scenes were built for
    int laidOutBgType = 0;
};

// The rule launch applies, for a frame of w x h pixels; writes the debug line the rule names.
DisplaySetup chooseDisplaySetup(engine::Platform platform, float w, float h);

}  // namespace klondike
