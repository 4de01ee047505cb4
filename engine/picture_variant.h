#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace engine {

// Two picture scales closer than this (relative) share one resampled copy.
inline constexpr float kSamePictureScale = 1e-4f;
// A picture shown up to this much larger than its largest copy samples that copy...
inline constexpr float kPictureEnlargeLimit = 1.5f;
// ...and a picture has at most this many copies.
inline constexpr size_t kMaxPictureVariants = 3;

// Which copy of a picture to draw at scale, given the scales of the copies it has: the copy at
// that scale, else the smallest copy at least as large (or the largest) unless that would enlarge
// it a lot and there is room for another copy; nothing when a new copy at scale should be made.
// A picture gets a copy at the size it is first shown at, so that most are drawn pixel for pixel.
std::optional<size_t> choosePictureVariant(std::span<const float> scales, float scale);

// The scales are the same copy's.
bool samePictureScale(float a, float b);

}  // namespace engine
