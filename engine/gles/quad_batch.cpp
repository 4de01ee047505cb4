/*
 * Gathers quads as floats in memory and draws a run of them that share texture and program with
 * one call. begin() binds the buffers that build() made and resets the state, addPlain() and
 * addMapped() both go through add(), and flush() uploads, selects the program and draws. add()
 * flushes by itself only when texture or program changes or the batch is full, so the caller ends
 * a frame with flush(). The buffer bindings made by begin() must last until then.
 */
#include "engine/gles/quad_batch.h"

#include <cstdint>

#include "engine/gles/gl_program.h"

namespace engine {

void QuadBatch::build() {
    // Two triangles per quad, corners 0 1 2 and 0 2 3; 16-bit indices, which GLES 2 has.
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        // The last quad starts at 4095 * 4 = 16380 and its highest index is 16383; beyond 16384
        // quads the cast would wrap.
        const auto base = static_cast<uint16_t>(q * 4);
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<uint16_t>(base + i));
        }
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    vertices_.reserve(kMaxQuads * 4 * kFloatsPerVertex);
}

void QuadBatch::release() {
    if (vertexBuffer_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    if (indexBuffer_ != 0) {
        glDeleteBuffers(1, &indexBuffer_);
    }
    forget();
}

void QuadBatch::forget() {
    // No GL call here, so no context is needed; zero names also make a later release() skip the
    // deletes.
    vertexBuffer_ = indexBuffer_ = 0;
    vertices_.clear();
    texture_ = 0;
    program_ = current_ = nullptr;
}

void QuadBatch::begin(const GlProgram& plain, const GlProgram& mapped, int width, int height) {
    plain_ = &plain;
    mapped_ = &mapped;
    width_ = width;
    height_ = height;
    drawCalls_ = 0;
    vertices_.clear();
    texture_ = 0;
    // With no current program, the first flush() of the frame selects one and sets its attributes
    // again.
    program_ = current_ = nullptr;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
}

void QuadBatch::use(const GlProgram& program) {
    if (current_ == &program) {
        return;
    }
    // Locations can differ between programs, so the old arrays go off before the new ones go on.
    if (current_ != nullptr) {
        for (GLint location :
             {current_->position(), current_->texel(), current_->mapU(), current_->mapV(),
              current_->region(), current_->inverseSize(), current_->color()}) {
            if (location >= 0) {
                glDisableVertexAttribArray(static_cast<GLuint>(location));
            }
        }
    }
    current_ = &program;
    program.use(width_, height_);
    const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    auto attribute = [&](GLint location, int size, size_t offset) {
        if (location < 0) {
            return;
        }
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
    };
    // Offsets count floats in the order add() writes them, 2 + 2 + 3 + 3 + 4 + 2 + 4 = 20; a
    // change there must be matched here.
    attribute(program.position(), 2, 0);
    attribute(program.texel(), 2, 2);
    attribute(program.mapU(), 3, 4);
    attribute(program.mapV(), 3, 7);
    attribute(program.region(), 4, 10);
    attribute(program.inverseSize(), 2, 14);
    attribute(program.color(), 4, 16);
}

void QuadBatch::addPlain(GLuint texture, const Vec2 (&corners)[4], const Vec2 (&texels)[4],
                         const float (&color)[4]) {
    add(texture, plain_, corners, texels, QuadSampling(), color);
}

void QuadBatch::addMapped(GLuint texture, const Vec2 (&corners)[4], const QuadSampling& sampling,
                          const float (&color)[4]) {
    const Vec2 none[4];
    add(texture, mapped_, corners, none, sampling, color);
}

void QuadBatch::add(GLuint texture, const GlProgram* program, const Vec2 (&corners)[4],
                    const Vec2 (&texels)[4], const QuadSampling& s, const float (&color)[4]) {
    // A quad adds 80 floats, so the limit is met exactly after 4096 quads and the next one draws
    // them first. flush() must run before texture_ and program_ change, as it draws with the old
    // values.
    if (texture != texture_ || program != program_ ||
        vertices_.size() >= kMaxQuads * 4 * kFloatsPerVertex) {
        flush();
        texture_ = texture;
        program_ = program;
    }
    for (int i = 0; i < 4; ++i) {
        // Map, region, size and colour are repeated in all four corners, so they stay constant
        // across the quad. Width and height must not be zero; 256 becomes 0.00390625.
        vertices_.insert(vertices_.end(),
                         {corners[i].x,    corners[i].y, texels[i].x, texels[i].y, s.mapU[0],
                          s.mapU[1],       s.mapU[2],    s.mapV[0],   s.mapV[1],   s.mapV[2],
                          s.region[0],     s.region[1],  s.region[2], s.region[3], 1.0f / s.width,
                          1.0f / s.height, color[0],     color[1],    color[2],    color[3]});
    }
}

void QuadBatch::flush() {
    // Also covers the first add() of a frame, when program_ is still null.
    if (vertices_.empty()) {
        return;
    }
    const size_t quads = vertices_.size() / (4 * kFloatsPerVertex);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A fresh store each time: the driver need not wait for the last draw to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    use(*program_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace engine
