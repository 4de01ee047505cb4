/*
 * Paints a particle in three layers from back to front: a coloured glow, a paler sparkle and a
 * white core. All are centred on the middle of the 50 unit square, and the kind changes only the
 * colour. Each fill clears its path, so the next layer starts afresh.
 */
#include "assets/particle_painter.h"

#include <array>
#include <numbers>

#include "assets/canvas.h"

namespace assetpack {

void paintParticle(cairo_t* cr, int kind) {
    static constexpr std::array<Rgba, kParticleKinds> kColours = {
        rgb(255, 204, 64), rgb(255, 86, 120), rgb(96, 184, 255), rgb(120, 240, 120)};
    // Kinds beyond the table wrap round, so 5 gives rose like 1. A negative kind is not allowed:
    // its remainder would be negative and index outside the array.
    const Rgba c = kColours[static_cast<std::size_t>(kind % kParticleKinds)];
    const double mid = kParticleSize / 2;

    // Soft glow.
    cairo_pattern_t* glow = cairo_pattern_create_radial(mid, mid, 0, mid, mid, mid);
    cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, mid, mid, mid, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this releases only the local one.
    cairo_pattern_destroy(glow);

    // Four-pointed sparkle, longer along its ray.
    cairo_move_to(cr, mid, 1);
    // The tips lie at y 1 and 49 but x 6 and 44, which makes the vertical axis the long one.
    cairo_curve_to(cr, mid + 2, mid - 4, mid + 4, mid - 2, kParticleSize - 6, mid);
    cairo_curve_to(cr, mid + 4, mid + 2, mid + 2, mid + 4, mid, kParticleSize - 1);
    cairo_curve_to(cr, mid - 2, mid + 4, mid - 4, mid + 2, 6, mid);
    cairo_curve_to(cr, mid - 4, mid - 2, mid - 2, mid - 4, mid, 1);
    cairo_close_path(cr);
    // Averaging each channel with white keeps a tint of the kind's colour.
    cairo_set_source_rgba(cr, (1 + c.r) / 2, (1 + c.g) / 2, (1 + c.b) / 2, 0.95);
    cairo_fill(cr);

    // White-hot core.
    cairo_pattern_t* core = cairo_pattern_create_radial(mid, mid, 0, mid, mid, 9);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(core, 1, 1, 1, 1, 0);
    cairo_set_source(cr, core);
    cairo_arc(cr, mid, mid, 9, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
}

}  // namespace assetpack
