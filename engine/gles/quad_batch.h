#pragma once

#include <cstddef>
#include <vector>

#include <GLES2/gl2.h>

#include "engine/geometry.h"

namespace engine {

class GlProgram;

// How the pixels of a quad pick their texels: the map from a pixel centre to texel
// coordinates, the texel region sampled, the picture's size.
struct QuadSampling {
    float mapU[3] = {0, 0, 0.5f};  // u = mapU[0] X + mapU[1] Y + mapU[2]
    float mapV[3] = {0, 0, 0.5f};
    float region[4] = {0, 0, 1, 1};  // u0, v0, u1, v1
    float width = 1, height = 1;
};

// Quads collected and drawn together: consecutive quads of one texture and one program go to
// the GPU in one draw call (up to kMaxQuads of them).
class QuadBatch {
  public:
    // Makes the buffers in the current context.
    void build();
    // Deletes the buffers (their context must be current), or forgets them (it is gone).
    void release();
    void forget();

    // Starts a frame of width x height pixels drawn with the two programs.
    void begin(const GlProgram& plain, const GlProgram& mapped, int width, int height);
    // A quad of texture drawn by the plain program: corners in target pixels (bottom-left,
    // bottom-right, top-right, top-left), their texture coordinates (0..1), colour factors
    // (premultiplied, 0..1). A quad of another texture or program than the last draws those
    // first.
    void addPlain(GLuint texture, const Vec2 (&corners)[4], const Vec2 (&texels)[4],
                  const float (&color)[4]);
    // A quad drawn by the mapped program: how its pixels sample the texture.
    void addMapped(GLuint texture, const Vec2 (&corners)[4], const QuadSampling& sampling,
                   const float (&color)[4]);
    // Draws what was collected.
    void flush();

    // Draw calls since begin().
    int drawCalls() const { return drawCalls_; }

    static constexpr size_t kMaxQuads = 4096;

  private:
    void add(GLuint texture, const GlProgram* program, const Vec2 (&corners)[4],
             const Vec2 (&texels)[4], const QuadSampling& sampling, const float (&color)[4]);
    // Makes program current with its attributes in the vertex buffer.
    void use(const GlProgram& program);

    // position, texture coordinate, map, region, size, colour
    static constexpr size_t kFloatsPerVertex = 20;

    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint texture_ = 0;
    const GlProgram* plain_ = nullptr;
    const GlProgram* mapped_ = nullptr;
    const GlProgram* program_ = nullptr;  // of the quads collected
    const GlProgram* current_ = nullptr;  // in use
    int width_ = 0;
    int height_ = 0;
    std::vector<float> vertices_;
    int drawCalls_ = 0;
};

}  // namespace engine
