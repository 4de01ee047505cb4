/*
 * Picks which of a picture's existing copies can serve a requested scale, or none.
 */
#include "engine/picture_variant.h"

#include <cmath>

namespace engine {

// The difference is relative to b, so the tolerance grows with the scale.
bool samePictureScale(float a, float b) {
    return std::fabs(a / b - 1.0f) < kSamePictureScale;
}

std::optional<size_t> choosePictureVariant(std::span<const float> scales, float scale) {
    std::optional<size_t> largest;
    std::optional<size_t> fitting;  // the smallest copy at least as large as asked
    for (size_t i = 0; i < scales.size(); ++i) {
        if (samePictureScale(scales[i], scale)) {
            return i;
        }
        if (!largest || scales[i] > scales[*largest]) {
            largest = i;
        }
        if (scales[i] >= scale && (!fitting || scales[i] < scales[*fitting])) {
            fitting = i;
        }
    }
    // Without a fitting copy the largest is enlarged, within the limit, or beyond it once the
    // variants are used up. An empty list gives nullopt.
    if (largest && (scale <= scales[*largest] * kPictureEnlargeLimit ||
                    scales.size() >= kMaxPictureVariants)) {
        return fitting ? fitting : largest;
    }
    return std::nullopt;
}

}  // namespace engine
