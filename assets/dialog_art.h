#pragma once

#include "assets/pack_writer.h"

namespace assetpack {

// Writes the first-run settings dialog and the review dialog, Japanese and English.
void writeDialogArt(PackWriter& pack);

}  // namespace assetpack
