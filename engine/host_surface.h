#pragma once

namespace engine {

class Stage;

// Where a host session's frames are drawn: a desktop window, a page's canvas, a phone's GL
// surface. The host makes it (and its renderer) and keeps it alive while the session uses it.
class HostSurface {
  public:
    virtual ~HostSurface() = default;
    // Draws what the stage shows and puts it on the screen: everything when whole is set, else
    // what changed since the last frame where the surface keeps its pixels.
    virtual void present(Stage& stage, bool whole) = 0;
    // The surface is now width x height pixels.
    virtual void resize(int width, int height) {
        (void)width;
        (void)height;
    }
    // Pictures are being made on helper threads: a frame soon after shows them.
    virtual bool isPreparing() const { return false; }
};

}  // namespace engine
