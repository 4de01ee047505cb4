#pragma once

#include <string>

namespace engine {

class Stage;

// Somewhere a headless run draws its frames and takes pictures of them.
class FrameTarget {
  public:
    virtual ~FrameTarget() = default;
    // Draws what the stage shows now.
    virtual void render(Stage& stage) = 0;
    // Writes the last frame drawn as a PNG (RGB); false when the file cannot be written.
    virtual bool savePng(const std::string& path) = 0;
};

}  // namespace engine
