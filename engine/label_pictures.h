#pragma once

#include <string>

namespace engine {

struct Picture;

// Label texts set by the font backend as pictures: white glyph coverage, premultiplied, tinted
// when drawn. Both renderers draw labels from one of these.
class LabelPictures {
  public:
    virtual ~LabelPictures() = default;
    // The picture of utf8 in font at pixelSize (lines centred); null when nothing can be drawn.
    // Valid until a later endFrame() lets it go.
    virtual const Picture* get(const std::string& utf8, const std::string& font, int pixelSize) = 0;
    // Ends a frame: texts not drawn for a while are let go.
    virtual void endFrame() = 0;
};

}  // namespace engine
