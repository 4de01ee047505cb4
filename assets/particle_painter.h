#pragma once

#include <cairo.h>

namespace assetpack {

// A firework particle is 50 x 50 units (100 x 100 pixels); the game shows it at scale 0.2,
// turned to the direction of its ray.
inline constexpr double kParticleSize = 50;
inline constexpr int kParticleKinds = 4;

// Paints particle picture kind (0 gold, 1 rose, 2 sky blue, 3 green) at the origin.
void paintParticle(cairo_t* cr, int kind);

}  // namespace assetpack
