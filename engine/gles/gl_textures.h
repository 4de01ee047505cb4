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

// One texture of a picture: the part of it that starts at (x, y) and is width x height pixels.
struct GlTile {
    GLuint name = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The GPU's copies of the pictures being drawn: each picture uploaded once (a sprite sheet is
// one texture), deleted when nothing drew it for kKeptFrames frames or when its texture goes,
// and made again from the picture store after the context was lost. A picture larger than the
// GPU's maximum texture size (a tall help page on a large screen) is cut into tiles that fit.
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

    // The GL textures of picture, the store's copy of texture's file: one for the whole
    // picture, or tiles of at most maxSize() a side in rows from the top left where it is larger.
    const std::vector<GlTile>& ofPicture(const Texture& texture, const Picture& picture);
    // The GL texture of a label's picture, by the label's key (text, font and size); 0 when it
    // is larger than the GPU takes.
    GLuint ofLabel(const std::string& key, const Picture& picture);
    // A 1 x 1 white texture, for filled shapes.
    GLuint white();
    // Ends a frame: deletes the textures not drawn lately and those whose texture went.
    void endFrame();

    // The largest texture side in pixels (the GPU's limit, or the lower one set; 0: unknown).
    int maxSize() const;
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
        std::vector<GlTile> tiles;
        size_t bytes = 0;
        uint64_t lastUsed = 0;
    };
    // Textures that went since the last frame, told by their slots' release.
    using GoneList = std::vector<const Texture*>;

    GLuint upload(const Picture& picture, size_t& bytes);
    // The picture's tiles uploaded (one when it fits).
    std::vector<GlTile> uploadTiles(const Picture& picture, size_t& bytes);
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
