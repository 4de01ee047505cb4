/*
 * Resolves a picture name to a texture and a pixel region, and puts one textured quad or plain
 * rectangle into the draw list. A sprite is missing, textured, a plain rectangle or empty, and
 * draw() tests for these in that order. Layout is kept in design units and the texture region in
 * pixels, with the content scale factor converting between them.
 */
#include "engine/sprite.h"

#include "engine/context.h"
#include "engine/draw_list.h"

namespace engine {

namespace {

// Origin and size scale alike: at content scale 2, s = 0.5 turns 100 x 60 pixels into 50 x 30
// units.
Rect scaled(const Rect& r, float s) {
    return Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}

}  // namespace

Sprite* Sprite::create() {
    return createNode<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file, rect);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithFrameName(const std::string& frame) {
    auto* sprite = new Sprite();
    sprite->initWithFrameName(frame);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createRect(Size size, Color3 color) {
    Sprite* sprite = create();
    // With no texture and nothing missing, this takes the plain-rectangle branch.
    sprite->setTextureRect(Rect(Vec2::ZERO, size));
    sprite->setColor(color);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
    Node::init();
    pictureName_ = file;
    fromFrame_ = false;
    texture_ = ctx().textures().get(file);
    if (texture_ == nullptr) {
        missing_ = true;
        // The size the game expects of the picture, if it named one: a control keeps its area.
        const std::pair<int, int>* expected = ctx().textures().expectedSize(file);
        const float scale = ctx().contentScaleFactor();
        // An expected 200 x 80 pixels at content scale 2 reserves 100 x 40 units.
        textureRect_ = expected == nullptr
                           ? Rect()
                           : Rect(0.0f, 0.0f, static_cast<float>(expected->first) / scale,
                                  static_cast<float>(expected->second) / scale);
        setContentSize(textureRect_.size);
        // A missing picture still counts as success; isMissing() tells the difference.
        return true;
    }
    missing_ = false;
    const float scale = ctx().contentScaleFactor();
    pixelRect_ = Rect(0.0f, 0.0f, static_cast<float>(texture_->pixelWidth),
                      static_cast<float>(texture_->pixelHeight));
    textureRect_ = scaled(pixelRect_, 1.0f / scale);
    setContentSize(textureRect_.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    initWithFile(file);
    // For a missing picture this replaces the expected size with the size of rect.
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithFrameName(const std::string& frame) {
    Node::init();
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(const std::string& name) {
    pictureName_ = name;
    fromFrame_ = true;
    plainRect_ = false;
    const SpriteFrame* frame = ctx().frames().find(name);
    if (frame == nullptr || frame->texture == nullptr) {
        missing_ = true;
        texture_ = nullptr;
        setContentSize(Size::ZERO);
        return;
    }
    missing_ = false;
    texture_ = frame->texture;
    rotated_ = frame->rotated;
    const Rect& r = frame->rect;
    // The sheet holds a rotated frame on its side, so the region swaps its sides: a 40 x 100 frame
    // occupies 100 x 40 pixels. textureRect_ keeps the upright size.
    pixelRect_ = rotated_ ? Rect(r.origin.x, r.origin.y, r.size.height, r.size.width) : r;
    frameOffset_ = frame->offset;
    frameSourceSize_ = frame->sourceSize;
    const float scale = ctx().contentScaleFactor();
    textureRect_ = scaled(r, 1.0f / scale);
    // The content has the untrimmed size, so trimming does not change the layout.
    setContentSize(frameSourceSize_ / scale);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
    if (texture_ != nullptr) {
        const float scale = ctx().contentScaleFactor();
        pixelRect_ = scaled(rect, scale);
        rotated_ = false;
        // fromFrame_ may still be set here. A zero offset and a source size equal to the region
        // make drawPicture() place the quad at (0, 0), filling the content.
        frameOffset_ = Vec2::ZERO;
        frameSourceSize_ = pixelRect_.size;
    } else if (!missing_) {
        // Not reached for a missing picture, which goes on drawing nothing.
        plainRect_ = true;
    }
}

void Sprite::draw(DrawList& list, const DrawState& state) {
    if (missing_ || state.opacity == 0) {
        return;
    }
    if (texture_ != nullptr) {
        drawPicture(list, state);
        return;
    }
    const Size size = getContentSize();
    if (plainRect_ && size.width > 0.0f && size.height > 0.0f) {
        Vec2 corners[4];
        DrawList::corners(state.transform, Rect(Vec2::ZERO, size), corners);
        list.addRect(this, corners, Color4(state.color, state.opacity));
    }
}

void Sprite::drawPicture(DrawList& list, const DrawState& state) const {
    const float scale = Context::currentOrNull() ? ctx().contentScaleFactor() : 1.0f;
    // The drawn picture inside the content: the whole content, or for a trimmed frame the
    // trimmed part around the centre moved by the trim offset.
    const float w = (rotated_ ? pixelRect_.size.height : pixelRect_.size.width) / scale;
    const float h = (rotated_ ? pixelRect_.size.width : pixelRect_.size.height) / scale;
    Rect local(Vec2::ZERO, getContentSize());
    if (fromFrame_) {
        // At scale 1, a part 60 wide trimmed from 100 with offset 5 starts at (100 - 60) * 0.5 + 5
        // = 25.
        const float x = (frameSourceSize_.width / scale - w) * 0.5f + frameOffset_.x / scale;
        const float y = (frameSourceSize_.height / scale - h) * 0.5f + frameOffset_.y / scale;
        local = Rect(x, y, w, h);
    }
    Vec2 corners[4];
    DrawList::corners(state.transform, local, corners);
    list.addQuad(this, texture_, pixelRect_, rotated_, corners, Color4(state.color, state.opacity));
}

}  // namespace engine
