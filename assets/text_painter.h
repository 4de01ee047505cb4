#pragma once

#include <cairo.h>

#include <string>

#include "assets/canvas.h"

namespace assetpack {

// Font families: Latin texts in DejaVu Sans, Japanese texts in VL PGothic (VL Gothic as the
// fallback), both from Debian's font packages.
inline constexpr const char* kLatinFont = "DejaVu Sans";
inline constexpr const char* kSerifFont = "DejaVu Serif";
inline constexpr const char* kJapaneseFont = "VL PGothic,VL Gothic";

enum class Align { Left, Centre, Right };

struct TextStyle {
    const char* family = kLatinFont;
    double size = 12;  // font size in design units
    bool bold = false;
    Rgba colour{0, 0, 0, 1};
    Align align = Align::Centre;  // alignment of the lines inside the layout box
    double wrapWidth = 0;         // wraps lines at this width (units); 0 keeps each line whole
    double lineSpacing = 1.0;     // factor on the font's line height
    double outline = 0;           // outline stroke width (units); 0 for none
    Rgba outlineColour{0, 0, 0, 1};
    double letterSpacing = 0;  // extra space between letters (units, may be negative)
    bool markup = false;       // the text is Pango markup (<b>, <span foreground=...>)
};

struct TextSize {
    double width = 0;   // units
    double height = 0;  // units
};

// Size of the text's layout box.
TextSize measureText(cairo_t* cr, const std::string& text, const TextStyle& style);

// Draws the text with its layout box's top left corner at (x, y); returns the box's size.
TextSize drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);

// Draws the text with its layout box centred on (cx, cy).
TextSize drawTextCentred(cairo_t* cr, const std::string& text, const TextStyle& style, double cx,
                         double cy);

// Draws the text with its inked area (not its line box) centred on (cx, cy): for single
// letters whose ink sits off the line's middle, like a J reaching below the baseline.
void drawTextInkCentred(cairo_t* cr, const std::string& text, const TextStyle& style, double cx,
                        double cy);

// Draws the text as large as fits (up to style.size) centred in the box w x h at (x, y).
void drawTextFitted(cairo_t* cr, const std::string& text, TextStyle style, double x, double y,
                    double w, double h);

}  // namespace assetpack
