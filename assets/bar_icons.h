#pragma once

#include <cairo.h>

#include "assets/canvas.h"

namespace assetpack {

// Icons of the bar buttons, each drawn in a square of the given size centred on (cx, cy).
enum class BarIcon { Help, Game, Undo, Options, Hint };

void paintBarIcon(cairo_t* cr, BarIcon icon, double cx, double cy, double size, const Rgba& colour);

}  // namespace assetpack
