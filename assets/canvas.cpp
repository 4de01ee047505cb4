/*
 * Owns a Cairo image surface and its drawing context, scaled so that callers work in design units
 * while the pixels follow the scale.
 */
#include "assets/canvas.h"

#include <cmath>

namespace assetpack {

// cr_ is created from surface_, so surface_ must stay declared before it. At scale 2, 58 units
// give 116 pixels; fractions round to the nearest pixel.
Canvas::Canvas(double widthUnits, double heightUnits, double scale)
    : width_(widthUnits),
      height_(heightUnits),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                          static_cast<int>(std::lround(widthUnits * scale)),
                                          static_cast<int>(std::lround(heightUnits * scale)))),
      cr_(cairo_create(surface_)) {
    cairo_scale(cr_, scale, scale);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

int Canvas::pixelWidth() const {
    return cairo_image_surface_get_width(surface_);
}

int Canvas::pixelHeight() const {
    return cairo_image_surface_get_height(surface_);
}

bool Canvas::writePng(const std::string& path) const {
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace assetpack
