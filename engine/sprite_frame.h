#pragma once

#include <string>

#include "engine/geometry.h"

namespace engine {

struct Texture;

// One named picture inside a sprite sheet. All measures in pixels of the sheet texture.
struct SpriteFrame {
    std::string name;
    // The sheet's picture file (relative to the asset root).
    std::string textureFile;
    // The sheet texture (null when its file is missing).
    Texture* texture = nullptr;
    // Where the picture lies in the sheet, with its unrotated width and height. When rotated,
    // the sheet holds it turned 90 degrees clockwise, occupying height x width pixels.
    Rect rect;
    bool rotated = false;
    // Offset of the trimmed picture's centre from the original picture's centre (y up).
    Vec2 offset;
    // The original (untrimmed) size.
    Size sourceSize;
};

}  // namespace engine
