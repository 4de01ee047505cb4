#pragma once

#include <string>

#include "engine/sprite.h"

namespace engine {

// An image widget: a picture file with its content size from the picture. Anchor (0.5, 0.5).
class ImageView : public Sprite {
  public:
    static ImageView* create(const std::string& file);
    static ImageView* create() { return createNode<ImageView>(); }
    // Shows another picture file.
    void loadTexture(const std::string& file);
    const char* kindName() const override { return "imageView"; }
};

}  // namespace engine
