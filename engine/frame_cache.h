#pragma once

#include <map>
#include <string>

#include "engine/sprite_frame.h"

namespace engine {

class TextureCache;

// Named frames of sprite sheets, read from property-list XML files (format 2 and 3: a "frames"
// dictionary of name -> frame / rotated / offset / sourceSize, "metadata.textureFileName").
class FrameCache {
  public:
    explicit FrameCache(TextureCache& textures);

    // Loads the frames of plist (relative to the asset root). A missing or unreadable file is
    // logged ("missing sprite sheet: NAME") and answers false; frames already known stay.
    bool addFramesFromFile(const std::string& plist);
    // Loads frames from XML text; textureFile names the sheet picture when the text gives none.
    bool addFramesFromText(const std::string& xml, const std::string& textureFile);
    // The frame called name, or null. An unknown name is logged once ("unknown frame: NAME").
    const SpriteFrame* find(const std::string& name);
    // True when the frame exists (logs nothing).
    bool contains(const std::string& name) const { return frames_.count(name) > 0; }
    void removeAll() { frames_.clear(); }
    size_t size() const { return frames_.size(); }

  private:
    TextureCache& textures_;
    std::map<std::string, SpriteFrame> frames_;
    std::map<std::string, bool> reported_;
};

}  // namespace engine
