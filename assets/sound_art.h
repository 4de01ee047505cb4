#pragma once

#include "assets/pack_writer.h"

namespace assetpack {

// Writes the Android sound effects (WAV card effects, OGG finish and firework) and lists the
// iOS effect files the pack does not contain.
void writeSoundEffects(PackWriter& pack);

// Writes the Android music (OGG) and lists the iOS music files the pack does not contain.
void writeMusic(PackWriter& pack);

}  // namespace assetpack
