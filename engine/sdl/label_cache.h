#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/label_pictures.h"
#include "engine/picture.h"

namespace engine {

class FontLibrary;

// Rendered label texts: white glyph coverage as premultiplied pixels, tinted when drawn.
// Entries not drawn for a while are dropped (a clock label makes a new text every second).
class LabelCache final : public LabelPictures {
  public:
    explicit LabelCache(FontLibrary& fonts) : fonts_(fonts) {}

    // The picture of utf8 in font at pixelSize (lines centred); null when nothing can be drawn.
    const Picture* get(const std::string& utf8, const std::string& font, int pixelSize) override;
    // Ends a frame: forgets the texts not used in the last kKeptFrames frames.
    void endFrame() override;
    size_t size() const { return entries_.size(); }

    static constexpr uint64_t kKeptFrames = 120;

  private:
    struct Entry {
        Picture picture;
        bool drawable = false;
        uint64_t lastUsed = 0;
    };

    FontLibrary& fonts_;
    std::map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
