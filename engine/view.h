#pragma once

#include <string>

#include "engine/geometry.h"

namespace engine {

// The GL view: the drawing surface in pixels, the frame on it that the application lays out
// (the whole surface, or where the surface is wider than the application can use, a portrait
// part in its middle), the design resolution shown in the frame (show-all: the whole design
// area is visible, scaled uniformly, letterboxed), the content scale factor of pictures, and
// the frame interval. View coordinates: origin top left, y down.
class View {
  public:
    enum class Policy { ShowAll };

    explicit View(std::string name = "engine", Size surfaceSize = Size(320, 480));

    const std::string& getName() const { return name_; }
    // The drawing surface in pixels (a window, a canvas, a phone's GL surface): the host's.
    void setSurfaceSize(float width, float height);
    Size getSurfaceSize() const { return surfaceSize_; }
    // The widest frame the application can lay out, as width / height (0: any, the default).
    // A surface wider than that gets a frame of this shape, as tall as the surface, centred.
    void setWidestFrame(float widthOverHeight);
    // The frame's size in pixels: what the application lays out for.
    Size getFrameSize() const { return getFrameRect().size; }
    // The frame on the surface, in whole pixels (origin top left).
    Rect getFrameRect() const;
    // True when the frame leaves parts of the surface on its left and right.
    bool isFrameNarrowed() const;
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
    // The letterboxed area of the frame that shows the design area, in surface pixels.
    Rect getViewport() const;
    // The whole surface in design units (GL: origin bottom left), reaching past the design area
    // where the frame is letterboxed or narrowed.
    Rect getSurfaceBounds() const;
    // The frame in design units (GL).
    Rect getFrameBounds() const;
    // A surface pixel (origin top left) to view coordinates in design units (origin top left).
    Vec2 pixelToView(Vec2 pixel) const;
    // View coordinates (design units, top left) to GL (design units, bottom left).
    Vec2 convertToGL(Vec2 inView) const;
    // GL design units back to view coordinates.
    Vec2 convertToUI(Vec2 gl) const;
    // GL design units to a surface pixel (origin top left): what a host sends for a point.
    Vec2 designToPixel(Vec2 gl) const;

  private:
    // A rectangle of surface pixels (origin top left) in GL design units.
    Rect pixelsToDesign(const Rect& pixels) const;

    std::string name_;
    Size surfaceSize_;
    float widestFrame_ = 0.0f;
    Size designSize_;
    bool hasDesign_ = false;
    float contentScale_ = 1.0f;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
};

}  // namespace engine
