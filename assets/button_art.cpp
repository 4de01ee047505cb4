/*
 * Draws the game's button pictures and hands each to the PackWriter with its file name and a note
 * on where it is used. Bar and menu buttons come from tables, one row per picture, while the
 * check-box pictures are drawn one by one. Each picture gets a fresh Canvas, so no drawing state
 * passes from one to the next. Sizes are in design units, and many buttons are drawn larger than
 * they appear because the game shows them scaled down.
 */
#include "assets/button_art.h"

#include <string>

#include "assets/bar_icons.h"
#include "assets/button_painter.h"
#include "assets/shapes.h"

namespace assetpack {

namespace {

// Bar buttons stand 64 units apart on the 50-unit bar.
constexpr double kBarButtonWidth = 58;
// Centred at y 25 on the 50-unit bar, this leaves 2 units above and below. The width leaves a gap
// of 6 between neighbours.
constexpr double kBarButtonHeight = 46;
// Play-menu buttons, shown at scale 0.8 and 50 units apart.
constexpr double kMenuButtonWidth = 240;
// At scale 0.8 the height shows as 44.8 units, leaving 5.2 between buttons that stand 50 apart.
constexpr double kMenuButtonHeight = 56;
// The auto-place button rests at y 66 at scale 0.8: 40 units tall, its lower edge meets the
// top of the 50-unit bar.
constexpr double kAutoPlaceWidth = 220;
// Shown at scale 0.8 this is 32 units tall, so half of it is 16 and the lower edge lies at 66 - 16
// = 50.
constexpr double kAutoPlaceHeight = 40;
// Check boxes are shown at scale 0.4.
constexpr double kCheckBoxSize = 100;

// One row of the bar table. The pointers refer to string literals, so nothing needs freeing.
struct BarButton {
    const char* file;
    BarIcon icon;
    const char* label;
    const char* purpose;
};

// Builds each picture in three layers: the button body, the icon above, and the caption in a strip
// at the bottom.
void writeBarButtons(PackWriter& pack) {
    const BarButton buttons[] = {
        {"bt/help.png", BarIcon::Help, "Help",
         "Bar button at (w / 10, 25): opens the help screen."},
        {"bt/hint.png", BarIcon::Hint, "Hint",
         "Bar button at (3w / 10, 25): lights the cards that can move."},
        {"bt/game.png", BarIcon::Game, "Game",
         "Bar button at (5w / 10, 25): opens the play menu (new game, retry, cancel)."},
        {"bt/redo.png", BarIcon::Undo, "Undo",
         "Bar button at (7w / 10, 25): takes back the last move."},
        {"bt/setting.png", BarIcon::Options, "Options",
         "Bar button at (9w / 10, 25): opens the options screen."},
    };
    for (const BarButton& button : buttons) {
        Canvas canvas(kBarButtonWidth, kBarButtonHeight);
        cairo_t* cr = canvas.cr();
        TextStyle label;
        label.bold = true;
        label.size = 10;
        paintButton(cr, 0, 0, kBarButtonWidth, kBarButtonHeight, 9, kLightButton, "", label);
        // Centred at y 17 with size 22, the icon covers y 6 to 28, just clear of the caption strip
        // that starts at 29.
        paintBarIcon(cr, button.icon, kBarButtonWidth / 2, 17, 22, kLightButton.label);
        // paintButton works on its own copy of the style, so the colour it sets doesn't reach this
        // one and has to be set here. The outline it adds doesn't reach the caption either.
        label.colour = kLightButton.label;
        drawTextFitted(cr, button.label, label, 3, 29, kBarButtonWidth - 6, 13);
        pack.writePng(button.file, canvas,
                      std::string(button.purpose) +
                          " Same picture in both languages; greyed by "
                          "tint while the bar is off.");
    }
}

// One row of the menu table. colours points at one of the palette constants, which live as long as
// the program.
struct MenuButton {
    const char* file;
    const char* label;
    bool japanese;
    const ButtonColours* colours;
    double width;
    double height;
    const char* purpose;
};

void writeMenuButtons(PackWriter& pack) {
    // The notes are named once and shared by the English and Japanese rows, so both languages
    // describe the same place and action.
    const char* newGame = "Play menu at (w / 2, 175), scale 0.8: deals a new game.";
    const char* retry = "Play menu at (w / 2, 125), scale 0.8: deals the same cards again.";
    const char* cancel = "Play menu at (w / 2, 75), scale 0.8: closes the menu.";
    const char* autoPlace =
        "Slides up to (w / 2, 66) at scale 0.8 once every column card is face up: sends the "
        "remaining cards to the foundations.";
    const char* reset =
        "Help screen, at (w / 2, 50) of the scrolled help picture, scale 0.8: clears the win "
        "counts.";
    // Rows come in pairs, English then Japanese. The file name, the label and the japanese flag
    // must agree, since the flag alone picks the font and the ending of the note.
    const MenuButton buttons[] = {
        {"bt/new.png", "New Game", false, &kGreenButton, kMenuButtonWidth, kMenuButtonHeight,
         newGame},
        {"bt/new_jp.png", "新しいゲーム", true, &kGreenButton, kMenuButtonWidth, kMenuButtonHeight,
         newGame},
        {"bt/retry.png", "Retry", false, &kOrangeButton, kMenuButtonWidth, kMenuButtonHeight,
         retry},
        {"bt/retry_jp.png", "リトライ", true, &kOrangeButton, kMenuButtonWidth, kMenuButtonHeight,
         retry},
        {"bt/cancel.png", "Cancel", false, &kGreyButton, kMenuButtonWidth, kMenuButtonHeight,
         cancel},
        {"bt/cancel_jp.png", "キャンセル", true, &kGreyButton, kMenuButtonWidth, kMenuButtonHeight,
         cancel},
        {"bt/auto_place.png", "Auto Place", false, &kBlueButton, kAutoPlaceWidth, kAutoPlaceHeight,
         autoPlace},
        {"bt/auto_place_jp.png", "自動配置", true, &kBlueButton, kAutoPlaceWidth, kAutoPlaceHeight,
         autoPlace},
        {"bt/record_reset.png", "Reset Records", false, &kRedButton, kMenuButtonWidth,
         kMenuButtonHeight, reset},
        {"bt/record_reset_jp.png", "記録リセット", true, &kRedButton, kMenuButtonWidth,
         kMenuButtonHeight, reset},
    };
    for (const MenuButton& button : buttons) {
        Canvas canvas(button.width, button.height);
        TextStyle label;
        label.family = button.japanese ? kJapaneseFont : kLatinFont;
        label.bold = true;
        // Text size and corner radius follow the height: 56 gives 23.52 and 16.8, while 40 gives
        // 16.8 and 12.
        label.size = button.height * 0.42;
        paintButton(canvas.cr(), 0, 0, button.width, button.height, button.height * 0.3,
                    *button.colours, button.label, label);
        pack.writePng(button.file, canvas,
                      std::string(button.purpose) + (button.japanese ? " Japanese." : " English."));
    }
}

// The box is drawn smaller than its picture, which is also its touch area: the options rows
// centre their explanation under the title, and long ones reach towards the box.
void checkBoxFrame(cairo_t* cr, const Rgba& fill, const Rgba& rim) {
    // Leaves a box 66 units wide in the 100-unit picture. At scale 0.4 that is 26.4 units of box
    // inside a 40-unit touch area.
    constexpr double kInset = 17;
    roundedRect(cr, kInset, kInset, kCheckBoxSize - 2 * kInset, kCheckBoxSize - 2 * kInset, 13);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, rim);
    // The rim straddles the outline, so it reaches 3.25 units outside the box, to 13.75 from the
    // picture's edge.
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
}

// The empty box, the checked box and the mark share one picture size, so that they line up when
// shown at the same point. Changing one size means changing them all.
void writeCheckBoxes(PackWriter& pack) {
    {
        Canvas canvas(kCheckBoxSize, kCheckBoxSize);
        checkBoxFrame(canvas.cr(), rgb(255, 255, 255), rgb(120, 124, 130));
        pack.writePng("bt/check_box.png", canvas,
                      "Options screen check box at (7w / 8, row y), scale 0.4: the empty box "
                      "(also its disabled look).");
    }
    {
        Canvas canvas(kCheckBoxSize, kCheckBoxSize);
        // Same frame as the empty box; only the green fill and rim tell the two states apart.
        checkBoxFrame(canvas.cr(), rgb(214, 240, 218), rgb(40, 140, 64));
        pack.writePng("bt/box_checked.png", canvas,
                      "The check box while selected, same size and place as check_box.png.");
    }
    {
        Canvas canvas(kCheckBoxSize, kCheckBoxSize);
        cairo_t* cr = canvas.cr();
        // The tick goes down to its corner at (45, 69) and up to (78, 25), beyond the upper part
        // of the box's right side.
        cairo_move_to(cr, 29, 52);
        cairo_line_to(cr, 45, 69);
        cairo_line_to(cr, 78, 25);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, rgb(255, 255, 255));
        cairo_set_line_width(cr, 19);
        // The wide white stroke goes first and keeps the path for the green one. The widths 19 and
        // 11 leave a white border of 4 units on each side, which sets the mark off from the box.
        cairo_stroke_preserve(cr);
        setColour(cr, rgb(30, 150, 60));
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
        pack.writePng("bt/check.png", canvas,
                      "Check mark drawn over the box when the option is on; transparent "
                      "elsewhere, same size as the box.");
    }
}

}  // namespace

// The three groups are independent; their order only decides the order of the calls to the pack.
void writeButtonArt(PackWriter& pack) {
    writeBarButtons(pack);
    writeMenuButtons(pack);
    writeCheckBoxes(pack);
}

}  // namespace assetpack
