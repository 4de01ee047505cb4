#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

// A line (or lines) of text in a system font. The text colour is the node colour. Anchor
// (0.5, 0.5). The content size comes from the context's FontBackend, or, without one, from an
// estimate of 0.6 x size per character and 1.2 x size per line.
class Label : public Node {
  public:
    // fontSize in design units.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize) {
        return create(text, fontName, fontSize);
    }
    Label();
    bool init() override;
    virtual bool initWithText(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size);
    void setTextColor(Color4 color) { setColor(color.rgb()); }

    // The estimate used when no font backend is installed.
    static Size estimateSize(const std::string& utf8, float fontSize);

    void draw(DrawList& list, const DrawState& state) override;
    const char* kindName() const override { return "label"; }
    std::string labelText() const override { return text_; }

  private:
    void measure();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.0f;
};

}  // namespace engine
