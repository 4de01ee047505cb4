#pragma once

#include <string>

#include <GLES2/gl2.h>

namespace engine {

// The one shader program of the GPU renderer (GLSL ES 1.00): quads in target pixels (origin top
// left), each pixel showing the texel that the quad's map gives for its centre (nothing outside
// the quad's texel region), multiplied by the quad's colour factors, blended as premultiplied
// alpha. Pictures are uploaded as they are held in
// memory (0xAARRGGBB words, bytes B G R A), which the shader reads back in order.
class GlProgram {
  public:
    // Compiles and links in the current context; false (error() says why) when it cannot.
    bool build();
    // Deletes the program (its context must be current).
    void release();
    // Forgets the program without deleting it: its context is gone.
    void forget() { program_ = 0; }
    bool isBuilt() const { return program_ != 0; }
    const std::string& error() const { return error_; }

    // Makes the program current for a target of width x height pixels.
    void use(int width, int height) const;

    // Vertex attributes: position (target pixels), the map from a pixel centre to texels
    // (u = x X + y Y + z, v alike), the texel region (u0, v0, u1, v1), one over the picture's
    // size, colour factors.
    GLint position() const { return position_; }
    GLint mapU() const { return mapU_; }
    GLint mapV() const { return mapV_; }
    GLint region() const { return region_; }
    GLint inverseSize() const { return inverseSize_; }
    GLint color() const { return color_; }

  private:
    GLuint compile(GLenum kind, const char* source);

    GLuint program_ = 0;
    GLint position_ = -1;
    GLint mapU_ = -1;
    GLint mapV_ = -1;
    GLint region_ = -1;
    GLint inverseSize_ = -1;
    GLint color_ = -1;
    GLint halfSize_ = -1;
    GLint sampler_ = -1;
    std::string error_;
};

}  // namespace engine
