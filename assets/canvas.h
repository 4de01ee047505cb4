#pragma once

#include <cairo.h>

#include <string>

namespace assetpack {

// Pixels per design unit: the pack is drawn for phones running at content scale 2.
constexpr double kContentScale = 2.0;

// A colour with components from 0 to 1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// From 8-bit components, alpha from 0 to 1.
constexpr Rgba rgb(int r, int g, int b, double a = 1.0) {
    return Rgba{r / 255.0, g / 255.0, b / 255.0, a};
}

// An ARGB picture with a Cairo context whose user space is design units (y down, origin top
// left), so that w x h units become (w * scale) x (h * scale) pixels.
class Canvas {
  public:
    Canvas(double widthUnits, double heightUnits, double scale = kContentScale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }    // design units
    double height() const { return height_; }  // design units
    int pixelWidth() const;
    int pixelHeight() const;

    // Writes the picture as PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;

  private:
    double width_;
    double height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Sets the source colour of cr.
void setColour(cairo_t* cr, const Rgba& c);

}  // namespace assetpack
