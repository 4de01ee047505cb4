#pragma once

#include <string>

#include <GLES2/gl2.h>

namespace engine {

// A shader program of the GPU renderer (GLSL ES 1.00): quads in target pixels (origin top
// left), their texels multiplied by the quad's colour factors, blended as premultiplied alpha.
// The plain program interpolates texture coordinates (exact for pictures drawn texel for pixel,
// whose pixel centres land on texel centres); the mapped one finds each pixel's texel from its
// centre through the quad's map, as the software renderer does, and leaves out pixels whose texel
// lies outside the quad's region (for scaled and turned pictures), at a higher cost per pixel.
// Pictures are uploaded as they are held in memory (0xAARRGGBB words, bytes B G R A), which the
// shader reads back in order.
class GlProgram {
  public:
    enum class Kind { Plain, Mapped };

    // Compiles and links in the current context; false (error() says why) when it cannot.
    bool build(Kind kind);
    // Deletes the program (its context must be current).
    void release();
    // Forgets the program without deleting it: its context is gone.
    void forget() { program_ = 0; }
    bool isBuilt() const { return program_ != 0; }
    const std::string& error() const { return error_; }

    // Makes the program current for a target of width x height pixels.
    void use(int width, int height) const;

    // Vertex attributes (-1 where the program has none): position (target pixels), texture
    // coordinate (0..1, plain), the map from a pixel centre to texels
    // (u = x X + y Y + z, v alike), the texel region (u0, v0, u1, v1), one over the picture's
    // size, colour factors.
    GLint position() const { return position_; }
    GLint texel() const { return texel_; }
    GLint mapU() const { return mapU_; }
    GLint mapV() const { return mapV_; }
    GLint region() const { return region_; }
    GLint inverseSize() const { return inverseSize_; }
    GLint color() const { return color_; }

  private:
    GLuint compile(GLenum kind, const char* source);

    GLuint program_ = 0;
    GLint position_ = -1;
    GLint texel_ = -1;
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
