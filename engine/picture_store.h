#pragma once

#include <vector>

namespace engine {

struct Picture;
struct Texture;

// The decoded pictures that the renderers draw from: the pixels of a picture file resampled to
// the scale it is shown at, kept while its texture lives. Both renderers use one interface, so
// that where and when a file is decoded (disk cache, helper threads) is decided in one place.
class PictureStore {
  public:
    virtual ~PictureStore() = default;

    // The pixels of texture's file at about scale (target pixels per file pixel; the copy's own
    // scale says which it is), premultiplied; null when the file cannot be decoded, or while a
    // helper makes the first copy of a picture. Valid until the texture goes.
    virtual const Picture* picture(const Texture& texture, float scale) = 0;
    // Takes in the copies that helpers finished (all of them, waiting for the helpers, when
    // wait).
    virtual void collect(bool wait) = 0;
    // The textures whose copy came in since the last call, appended to out (a renderer that
    // draws only what changed draws them again).
    virtual void takeRefreshed(std::vector<const Texture*>& out) = 0;
    // Helpers are at work: a later frame will look different even if nothing moves.
    virtual bool isPreparing() const = 0;
    // Ends a frame: decoded files not used lately are let go.
    virtual void endFrame() = 0;
};

}  // namespace engine
