#pragma once

namespace engine {

class DrawList;

// A drawing backend (the SDL one lives in engine/sdl/). Maps design units to pixels itself.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    // Draws the commands in order.
    virtual void submit(const DrawList& list) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
