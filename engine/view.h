#pragma once

#include <string>

#include "engine/geometry.h"

namespace engine {

// The GL view: the drawing surface in pixels, the design resolution shown on it (show-all: the
// whole design area is visible, scaled uniformly, letterboxed), the content scale factor of
// pictures, and the frame interval. View coordinates: origin top left, y down.
class View {
  public:
    enum class Policy { ShowAll };

    explicit View(std::string name = "engine", Size frameSize = Size(320, 480));

    const std::string& getName() const { return name_; }
    // The drawing surface size in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // The design area in design units; without one the design size is the frame size.
    void setDesignResolutionSize(float width, float height, Policy policy = Policy::ShowAll);
    Size getDesignResolutionSize() const;
    bool hasDesignResolution() const { return hasDesign_; }
    // Under show-all the visible size is the design size and the origin (0, 0).
    Size getVisibleSize() const { return getDesignResolutionSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Pixels of a picture per design unit (2.0 on phones).
    void setContentScaleFactor(float factor) { contentScale_ = factor; }
    float getContentScaleFactor() const { return contentScale_; }
    // Seconds per frame of the host's loop.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // Pixels per design unit on the surface.
    float getScale() const;
    // The letterboxed area of the surface that shows the design area, in pixels.
    Rect getViewport() const;
    // A surface pixel (origin top left) to view coordinates in design units (origin top left).
    Vec2 pixelToView(Vec2 pixel) const;
    // View coordinates (design units, top left) to GL (design units, bottom left).
    Vec2 convertToGL(Vec2 inView) const;
    // GL design units back to view coordinates.
    Vec2 convertToUI(Vec2 gl) const;
    // GL design units to a surface pixel (origin top left): what a host sends for a point.
    Vec2 designToPixel(Vec2 gl) const;

  private:
    std::string name_;
    Size frameSize_;
    Size designSize_;
    bool hasDesign_ = false;
    float contentScale_ = 1.0f;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
};

}  // namespace engine
