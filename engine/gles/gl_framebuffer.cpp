/*
 * Wraps a texture-backed framebuffer for offscreen drawing and deletes both GL objects on
 * destruction, which needs their context to be current.
 */
#include "engine/gles/gl_framebuffer.h"

#include "engine/gles/gl_textures.h"

namespace engine {

GlFramebuffer::~GlFramebuffer() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
    }
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

bool GlFramebuffer::create(int width, int height) {
    texture_ = GlTextures::make(width, height, nullptr);
    // The new framebuffer stays bound afterwards; when the check fails, both objects are kept for
    // the destructor.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlFramebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine
