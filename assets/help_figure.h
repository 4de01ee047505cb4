#pragma once

#include <cairo.h>

#include "assets/canvas.h"

namespace assetpack {

// Height of the small table picture in the help page (units); it is as wide as it is given.
inline constexpr double kHelpFigureHeight = 196;

// Paints a small game table with labelled piles into (x, y, w, kHelpFigureHeight).
void paintHelpFigure(cairo_t* cr, double x, double y, double w, bool japanese);

}  // namespace assetpack
