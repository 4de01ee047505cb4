#pragma once

#include "assets/pack_writer.h"

namespace assetpack {

// Writes the bar buttons, the play-menu, auto-place and record-reset buttons (English and
// Japanese) and the check-box pictures.
void writeButtonArt(PackWriter& pack);

}  // namespace assetpack
