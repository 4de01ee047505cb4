#pragma once

#include "assets/pack_writer.h"

namespace assetpack {

// Writes the victory banner pictures and the captions of the records table.
void writeResultArt(PackWriter& pack);

}  // namespace assetpack
