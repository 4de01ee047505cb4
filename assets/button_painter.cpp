/*
 * Paints a raised button from back to front: shadow, gradient body, gloss, rim and label.
 */
#include "assets/button_painter.h"

#include "assets/shapes.h"

namespace assetpack {

void paintButton(cairo_t* cr, double x, double y, double w, double h, double radius,
                 const ButtonColours& colours, const std::string& label, TextStyle labelStyle) {
    constexpr double kRim = 2;
    constexpr double kShadow = 2.5;
    cairo_save(cr);
    // Drop shadow under the button.
    roundedRect(cr, x + 1, y + kShadow, w - 2, h - kShadow, radius);
    setColour(cr, rgb(0, 0, 0, 0.3));
    cairo_fill(cr);
    // The body is shorter than the button so that the shadow shows below it: a height of 46 gives
    // 43.5.
    const double bh = h - kShadow;
    roundedRect(cr, x + kRim / 2, y + kRim / 2, w - kRim, bh - kRim, radius);
    // Kept so that the rim can be stroked after the gloss and lie on top of it. The copy must be
    // destroyed after use.
    cairo_path_t* body = cairo_copy_path(cr);
    fillVertical(cr, y, y + bh, colours.top, colours.bottom);
    // Gloss on the upper half.
    roundedRect(cr, x + kRim + 1, y + kRim + 1, w - 2 * kRim - 2, bh * 0.45, radius * 0.8);
    fillVertical(cr, y, y + bh * 0.5, rgb(255, 255, 255, 0.35), rgb(255, 255, 255, 0.05));
    cairo_append_path(cr, body);
    cairo_path_destroy(body);
    setColour(cr, colours.rim);
    cairo_set_line_width(cr, kRim);
    cairo_stroke(cr);

    labelStyle.colour = colours.label;
    // A zero outline asks for the default, 12% of the text size: size 10 gives 1.2.
    if (labelStyle.outline == 0) {
        labelStyle.outline = labelStyle.size * 0.12;
        labelStyle.outlineColour = rgb(0, 0, 0, 0.25);
    }
    // Uses bh, not h, so the label is centred on the body without its shadow.
    drawTextFitted(cr, label, labelStyle, x + radius * 0.6, y, w - radius * 1.2, bh);
    cairo_restore(cr);
}

}  // namespace assetpack
