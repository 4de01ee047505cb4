#pragma once

#include <GLES2/gl2.h>

namespace engine {

// A framebuffer of its own in the current context, width x height RGBA pixels (a texture, the
// colour attachment GLES 2.0 offers at 8 bits a channel), for drawing frames that no window
// shows.
class GlFramebuffer {
  public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Makes it; false when the GPU cannot draw into it.
    bool create(int width, int height);
    // Later drawing goes into it.
    void bind() const;

  private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
};

}  // namespace engine
