#pragma once

#include "assets/synth.h"

namespace assetpack {

// Game music: four bars at 120 beats a minute (8 s) that loop without a seam.
Track composeGameMusic();

// Title music: a short jingle played once.
Track composeTitleMusic();

}  // namespace assetpack
