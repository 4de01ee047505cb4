#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/font_backend.h"
#include "engine/label_pictures.h"
#include "engine/picture.h"

namespace klondike::phone {

// Label texts measured and drawn by the app's Java side (klondike.host.Labels: Android's Canvas
// and Paint in the app), so that the module carries no font library. A text comes back as ARGB
// pixels whose alpha is the glyph coverage; it is kept as white coverage, premultiplied, and let
// go when not drawn for a while.
class JavaText final : public engine::FontBackend, public engine::LabelPictures {
  public:
    engine::Size measure(const std::string& utf8, const std::string& font, float size) override;
    const engine::Picture* get(const std::string& utf8, const std::string& font,
                               int pixelSize) override;
    void endFrame() override;

    static constexpr uint64_t kKeptFrames = 120;
    // The Java class that sets the texts.
    static constexpr const char* kClass = "klondike/host/Labels";

  private:
    struct Entry {
        engine::Picture picture;
        bool empty = false;
        uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, std::string, int>, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace klondike::phone
