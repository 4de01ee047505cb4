#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

namespace engine {

struct Picture;
struct Texture;

// The GPU's copies of the pictures being drawn: each picture uploaded once (a sprite sheet is
// one texture), deleted when nothing drew it for kKeptFrames frames or when its texture goes,
// and made again from the picture store after the context was lost. A picture larger than the
// GPU's maximum texture size is refused with one log line.
class GlTextures {
  public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // Reads the GPU's limits in the current context.
    void build();
    // Deletes every texture (their context must be current), or forgets them (it is gone).
    void release();
    void forget();

    // The GL texture of picture, the store's copy of texture's file; 0 when it is too large.
    GLuint ofPicture(const Texture& texture, const Picture& picture);
    // The GL texture of a label's picture, by the label's key (text, font and size).
    GLuint ofLabel(const std::string& key, const Picture& picture);
    // A 1 x 1 white texture, for filled shapes.
    GLuint white();
    // Ends a frame: deletes the textures not drawn lately and those whose texture went.
    void endFrame();

    // Pictures larger than this on either side are refused (the GPU's limit, or lower).
    int maxSize() const { return maxSize_; }
    void limitSize(int pixels) { limit_ = pixels; }
    // Textures held and their bytes.
    size_t count() const;
    size_t bytes() const { return bytes_; }

    static constexpr uint64_t kKeptFrames = 120;

    // A texture of width x height premultiplied 0xAARRGGBB pixels, sampled as every picture is
    // (the nearest texel, clamped at the edges).
    static GLuint make(int width, int height, const uint32_t* pixels);

  private:
    struct Copy {
        const Picture* picture = nullptr;
        GLuint name = 0;
        size_t bytes = 0;
        uint64_t lastUsed = 0;
    };
    // Textures that went since the last frame, told by their slots' release.
    using GoneList = std::vector<const Texture*>;

    GLuint upload(const Picture& picture, size_t& bytes);
    void drop(Copy& copy);
    void dropGone();
    bool fits(const Picture& picture) const;

    std::map<const Texture*, std::vector<Copy>> pictures_;
    std::map<std::string, Copy> labels_;
    std::shared_ptr<GoneList> gone_;
    std::set<std::string> refused_;
    GLuint white_ = 0;
    int maxSize_ = 0;
    int limit_ = 0;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
