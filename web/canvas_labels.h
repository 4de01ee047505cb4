#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/label_pictures.h"
#include "engine/picture.h"

namespace klondike::web {

// Label texts drawn with the page's canvas text into pictures of white coverage, premultiplied,
// in the same font list and at the same size that CanvasFonts measures. Texts not drawn for a
// while are let go.
class CanvasLabels final : public engine::LabelPictures {
  public:
    const engine::Picture* get(const std::string& utf8, const std::string& font,
                               int pixelSize) override;
    void endFrame() override;

    // Frames a text is kept after its last use.
    static constexpr uint64_t kKeptFrames = 120;

  private:
    struct Entry {
        engine::Picture picture;
        bool empty = false;
        uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, std::string, int>, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace klondike::web
