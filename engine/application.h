#pragma once

#include "engine/platform.h"

namespace engine {

// GL surface attributes, in bits.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The application object a host starts: launch once the surface exists, background and
// foreground around the stopped frame loop. Platform and language come from the context config.
class Application {
  public:
    virtual ~Application() = default;
    // Builds the first scene; false when the application cannot start.
    virtual bool launch() = 0;
    // The application goes to the background (the frame loop stops).
    virtual void enterBackground() {}
    // It comes back (the frame loop runs again).
    virtual void enterForeground() {}
    // The host ends the process next (the window was closed, the script has ended).
    virtual void willQuit() {}
    // The host's surface changed shape (a rotation, a resized window or page); the view has its
    // new size. The application lays itself out again for the new frame.
    virtual void surfaceChanged() {}
    // True while the back key closes something of the application's (a screen, a menu): a
    // host whose platform has a Back of its own (a browser's) leaves it to the application
    // then, and does its own otherwise.
    virtual bool handlesBack() const { return false; }
    virtual GLContextAttrs glContextAttributes() { return {}; }

    Platform getTargetPlatform() const;
    Language getCurrentLanguage() const;
};

}  // namespace engine
