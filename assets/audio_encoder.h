#pragma once

#include <cstdint>
#include <vector>

#include "assets/synth.h"

namespace assetpack {

// 16-bit PCM WAV (RIFF), mono at the track's sample rate.
std::vector<std::uint8_t> encodeWav(const Track& track);

// OGG Vorbis, mono, variable bit rate at the given quality (-0.1 .. 1.0). The stream serial
// number is fixed so that the same track gives the same file.
std::vector<std::uint8_t> encodeOggVorbis(const Track& track, float quality, const char* title);

}  // namespace assetpack
