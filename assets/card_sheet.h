#pragma once

#include "assets/pack_writer.h"

namespace assetpack {

// Writes the card sprite sheet: the 52 faces s01.png .. d13.png, the back z01.png and the
// firework particles particle_0.png .. particle_3.png.
void writeCardSheet(PackWriter& pack);

}  // namespace assetpack
