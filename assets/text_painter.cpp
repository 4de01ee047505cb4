/*
 * Lays text out with Pango and draws it through cairo. Measuring and drawing both build their
 * layout in makeLayout(), so a measured size matches what is drawn later with the same style. The
 * centring functions measure first, work out the top left corner and leave the painting to
 * drawText(); drawTextFitted() shrinks the font before it centres. Layouts are made afresh for
 * each call and released at its end, so no state is kept between calls.
 */
#include "assets/text_painter.h"

#include <pango/pangocairo.h>

#include <memory>

namespace assetpack {

namespace {

// Gives back the one reference that pango_cairo_create_layout() hands over.
struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Unhinted metrics keep the layout the same at every scale, so a text measured in units is the
// text drawn.
LayoutPtr makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
    cairo_font_options_destroy(options);
    // The layout may hold results from the old font options, so it must be told that its context
    // has changed.
    pango_layout_context_changed(layout.get());

    PangoFontDescription* font = pango_font_description_from_string(style.family);
    // An absolute size is in canvas units rather than points, counted in Pango's 1/1024 steps: a
    // size of 52 becomes 53248.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    // Set after the family string is parsed, so style.bold decides even if that string names a
    // weight.
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);

    // Without a wrap width the text breaks only at its own line breaks. With one, lines break
    // between words, or inside a word too long for a line.
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    switch (style.align) {
        case Align::Left:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
            break;
        case Align::Centre:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
            break;
        case Align::Right:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT);
            break;
    }
    pango_layout_set_line_spacing(layout.get(), static_cast<float>(style.lineSpacing));
    if (style.letterSpacing != 0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(
            attributes,
            pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout.get(), attributes);
        // The layout holds its own reference to the list, and the list owns the attribute, so only
        // this reference has to be released.
        pango_attr_list_unref(attributes);
    }
    if (style.markup) {
        pango_layout_set_markup(layout.get(), text.c_str(), -1);
    } else {
        pango_layout_set_text(layout.get(), text.c_str(), -1);
    }
    return layout;
}

TextSize layoutSize(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // Adds the box's own offset, so the size runs from the layout's origin to the far edge,
    // converted back to canvas units.
    return TextSize{static_cast<double>(logical.x + logical.width) / PANGO_SCALE,
                    static_cast<double>(logical.y + logical.height) / PANGO_SCALE};
}

}  // namespace

TextSize measureText(cairo_t* cr, const std::string& text, const TextStyle& style) {
    LayoutPtr layout = makeLayout(cr, text, style);
    TextSize size = layoutSize(layout.get());
    // Alignment works inside the full wrap width, so that width is reported even if the lines are
    // shorter. Centring then places the whole block.
    if (style.wrapWidth > 0) {
        size.width = style.wrapWidth;
    }
    return size;
}

TextSize drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x,
                  double y) {
    LayoutPtr layout = makeLayout(cr, text, style);
    // Keeps the colour, line width and join set here from leaking into the caller's drawing.
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    // The outline is stroked first and the fill then covers its inner half: an outline of 4 shows
    // 2 units outside the letters.
    if (style.outline > 0) {
        pango_cairo_layout_path(cr, layout.get());
        setColour(cr, style.outlineColour);
        cairo_set_line_width(cr, style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Stroking used up the path and its current point, so the start position has to be set
        // again.
        cairo_move_to(cr, x, y);
    }
    setColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    TextSize size = layoutSize(layout.get());
    if (style.wrapWidth > 0) {
        size.width = style.wrapWidth;
    }
    return size;
}

// Centres the layout box, including the room for ascenders and descenders. A 40x20 text centred at
// 100,100 starts at 80,90.
TextSize drawTextCentred(cairo_t* cr, const std::string& text, const TextStyle& style, double cx,
                         double cy) {
    const TextSize size = measureText(cr, text, style);
    return drawText(cr, text, style, cx - size.width / 2, cy - size.height / 2);
}

// Centres the visible marks instead of the layout box, which suits single signs. With ink from 3
// to 23 and cx = 50, the text starts at 37 and the ink covers 40 to 60.
void drawTextInkCentred(cairo_t* cr, const std::string& text, const TextStyle& style, double cx,
                        double cy) {
    LayoutPtr layout = makeLayout(cr, text, style);
    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    const double x = static_cast<double>(ink.x) / PANGO_SCALE;
    const double y = static_cast<double>(ink.y) / PANGO_SCALE;
    const double w = static_cast<double>(ink.width) / PANGO_SCALE;
    const double h = static_cast<double>(ink.height) / PANGO_SCALE;
    drawText(cr, text, style, cx - x - w / 2, cy - y - h / 2);
}

// Works on its own copy of the style, so the caller's size is unchanged. A style with a wrap width
// needs one no greater than w, because the measured width then does not shrink with the font.
void drawTextFitted(cairo_t* cr, const std::string& text, TextStyle style, double x, double y,
                    double w, double h) {
    constexpr double kShrinkStep = 0.95;
    TextSize size = measureText(cr, text, style);
    // Measures again after each step of 5 percent, since line breaks can move. Unwrapped text 10
    // percent too wide takes about two steps. At a size of 1 or less the loop ends and the text is
    // drawn even if it does not fit.
    while ((size.width > w || size.height > h) && style.size > 1) {
        style.size *= kShrinkStep;
        size = measureText(cr, text, style);
    }
    drawTextCentred(cr, text, style, x + w / 2, y + h / 2);
}

}  // namespace assetpack
