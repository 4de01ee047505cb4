#pragma once

#include "assets/pack_writer.h"

namespace assetpack {

// Writes the felt backgrounds, the pile outlines and the button-bar picture.
void writeTableArt(PackWriter& pack);

}  // namespace assetpack
