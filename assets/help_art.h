#pragma once

#include "assets/pack_writer.h"

namespace assetpack {

// Writes the help pictures and the title bars of the help and options screens.
void writeHelpArt(PackWriter& pack);

}  // namespace assetpack
