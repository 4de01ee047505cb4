#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

struct Texture;

// A picture node: a whole picture file, a rectangle cut from one, a sprite-sheet frame, or an
// untextured rectangle in the node colour. Anchor (0.5, 0.5). A picture that cannot be found is
// logged once and leaves an empty sprite that draws nothing (never null), of size zero or of the
// size the texture cache was told to expect of that picture.
class Sprite : public Node {
  public:
    // An empty sprite (no picture, size 0); setTextureRect makes it a plain rectangle.
    static Sprite* create();
    // The whole picture file; content size = pixel size / content scale.
    static Sprite* create(const std::string& file);
    // A rectangle of the picture in design units from the picture's TOP-left corner.
    static Sprite* create(const std::string& file, const Rect& rect);
    // A frame of the frame cache; an unknown frame logs "unknown frame: NAME".
    static Sprite* createWithFrameName(const std::string& frame);
    // An untextured rectangle of size in colour.
    static Sprite* createRect(Size size, Color3 color);

    Sprite();
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithFrameName(const std::string& frame);

    // Sets the picture rectangle (design units, from the picture's top-left) and the content
    // size to its size. Without a picture the sprite becomes a plain rectangle of that size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    // Shows another frame of the frame cache (content size follows).
    void setSpriteFrame(const std::string& frame);
    // The texture, null for an untextured or empty sprite.
    Texture* getTexture() const { return texture_; }
    // True when the sprite came from a sprite-sheet frame.
    bool isFrame() const { return fromFrame_; }
    // True when a requested picture could not be found (the sprite draws nothing).
    bool isMissing() const { return missing_; }

    void draw(DrawList& list, const DrawState& state) override;
    const char* kindName() const override { return "sprite"; }
    // The picture file or frame name, "" when none.
    std::string pictureName() const override { return pictureName_; }

  protected:
    // Puts the textured quad of this sprite into list.
    void drawPicture(DrawList& list, const DrawState& state) const;

  private:
    std::string pictureName_;
    Texture* texture_ = nullptr;
    // Design-unit rectangle from the picture's top-left (file sprites) or the frame's rectangle.
    Rect textureRect_;
    // The region of the texture drawn, in pixels; rotated as in SpriteFrame.
    Rect pixelRect_;
    bool rotated_ = false;
    // Frames: trim offset (pixels) and original size (pixels).
    Vec2 frameOffset_;
    Size frameSourceSize_;
    bool fromFrame_ = false;
    bool missing_ = false;
    bool plainRect_ = false;
};

}  // namespace engine
