#pragma once

#include "engine/layer.h"

namespace engine {

// A layer filled with one colour (its rgb is the node colour, its alpha the node opacity).
class ColorLayer : public Layer {
  public:
    // A layer of the visible size.
    static ColorLayer* create(Color4 color);
    // A layer of width x height design units.
    static ColorLayer* create(Color4 color, float width, float height);
    bool init() override;
    virtual bool initWithColor(Color4 color);
    virtual bool initWithColor(Color4 color, float width, float height);

    void draw(DrawList& list, const DrawState& state) override;
    const char* kindName() const override { return "colorLayer"; }
};

}  // namespace engine
