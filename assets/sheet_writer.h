#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/pack_writer.h"

namespace assetpack {

// Packs pictures into one texture and writes it with its Apple property list (sprite-sheet
// format 2: a "frames" dict of name -> frame rectangle in texture pixels, unrotated, untrimmed).
class SheetWriter {
  public:
    // Frames are packed in rows no wider than this, with a gap against filtering seams.
    static constexpr int kMaxTextureWidth = 2048;
    static constexpr int kGap = 2;

    // Adds a frame under its name; its pixels are the canvas's.
    void add(const std::string& name, std::unique_ptr<Canvas> canvas, const std::string& purpose);

    // Writes the texture and the property list into the pack and lists every frame.
    void write(PackWriter& pack, const std::string& plistName, const std::string& textureName);

  private:
    struct Frame {
        std::string name;
        std::unique_ptr<Canvas> canvas;
        std::string purpose;
        int x = 0;
        int y = 0;
    };

    // Places the frames; returns the texture size in pixels.
    std::pair<int, int> pack();
    std::string plist(const std::string& textureName, int width, int height) const;

    std::vector<Frame> frames_;
};

}  // namespace assetpack
