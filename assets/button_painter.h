#pragma once

#include <cairo.h>

#include <string>

#include "assets/canvas.h"
#include "assets/text_painter.h"

namespace assetpack {

// Colours of a rounded button: gradient from top to bottom, rim, label.
struct ButtonColours {
    Rgba top;
    Rgba bottom;
    Rgba rim;
    Rgba label;
};

inline constexpr ButtonColours kGreenButton{rgb(92, 196, 104), rgb(34, 128, 56), rgb(18, 80, 34),
                                            rgb(255, 255, 255)};
inline constexpr ButtonColours kOrangeButton{rgb(255, 186, 72), rgb(222, 118, 22), rgb(140, 66, 8),
                                             rgb(255, 255, 255)};
inline constexpr ButtonColours kGreyButton{rgb(176, 178, 184), rgb(112, 114, 122), rgb(66, 68, 74),
                                           rgb(255, 255, 255)};
inline constexpr ButtonColours kBlueButton{rgb(96, 164, 246), rgb(34, 98, 206), rgb(18, 56, 130),
                                           rgb(255, 255, 255)};
inline constexpr ButtonColours kRedButton{rgb(240, 110, 96), rgb(190, 48, 40), rgb(120, 24, 20),
                                          rgb(255, 255, 255)};
inline constexpr ButtonColours kLightButton{rgb(252, 252, 246), rgb(212, 220, 206), rgb(58, 74, 60),
                                            rgb(30, 60, 36)};

// Paints a raised rounded button filling (x, y, w, h) with its label centred on it.
void paintButton(cairo_t* cr, double x, double y, double w, double h, double radius,
                 const ButtonColours& colours, const std::string& label, TextStyle labelStyle);

}  // namespace assetpack
