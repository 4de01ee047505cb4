#pragma once

#include <string>

namespace engine {

struct Picture;

// The platform's codec for picture files (PNG and JPEG), handed to the picture store: SDL2_image
// on the desktop, stb_image in the page and on the phone.
class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // The file's pixels, premultiplied, at scale 1 into out; false when it cannot be decoded.
    // Called on the store's helper threads too.
    virtual bool decode(const std::string& path, Picture& out) const = 0;
    // Called on a helper thread that decoded, as it ends: what the codec keeps per thread goes.
    virtual void endThread() const {}
    // True while a file that cannot be decoded now may still arrive (part of a page's pack comes
    // after its first frame): the store tries it again when it is next drawn instead of giving
    // it up.
    virtual bool mayArrive(const std::string& path) const {
        (void)path;
        return false;
    }
};

}  // namespace engine
