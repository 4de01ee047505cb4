/*
 * Paints the two yes-or-no dialogs in Japanese and English and writes each as a PNG.
 * writeDialogArt holds a table of texts, and paintDialog turns one row of it into a picture on a
 * fresh canvas. The panel is painted first, then the question with its note in the upper half,
 * then the buttons in the lower half. The texts are shrunk until they fit their half, so the
 * wording can change without touching the geometry.
 */
#include "assets/dialog_art.h"

#include <string>

#include "assets/button_painter.h"
#include "assets/shapes.h"
#include "assets/text_painter.h"

namespace assetpack {

namespace {

// The dialog is centred on the screen, and the game tests touches against the screen's halves:
// the question fills the upper half, the two buttons the lower half, confirm on the left.
constexpr double kDialogWidth = 280;
constexpr double kDialogHeight = 200;
constexpr double kMargin = 14;
constexpr double kButtonGap = 12;  // between the buttons, around the middle line
// Starts at 114, below the middle line at 100, and ends at 172, so the buttons stay wholly in the
// lower half where their touches are tested.
constexpr double kButtonTop = kDialogHeight / 2 + 14;
constexpr double kButtonHeight = 58;

// One row of the dialog table. The pointers are not owned; the rows in writeDialogArt point to
// string literals, which outlive them.
struct DialogText {
    const char* file;
    // Chooses the font, the starting size of the question and the language named in the
    // description.
    bool japanese;
    const char* question;
    const char* note;
    const char* confirm;
    const char* decline;
    const char* purpose;
};

void paintDialog(cairo_t* cr, const DialogText& text) {
    const char* family = text.japanese ? kJapaneseFont : kLatinFont;
    // Panel with a soft shadow.
    roundedRect(cr, 3, 6, kDialogWidth - 6, kDialogHeight - 8, 18);
    // The shadow has the panel's size but lies 4 units lower, so it shows below the panel's bottom
    // edge once the panel is painted over it.
    setColour(cr, rgb(0, 0, 0, 0.35));
    cairo_fill(cr);
    roundedRect(cr, 3, 2, kDialogWidth - 6, kDialogHeight - 8, 18);
    // Saved before the gradient fill so that the same outline can be stroked as a border on top of
    // it.
    cairo_path_t* panel = cairo_copy_path(cr);
    fillVertical(cr, 0, kDialogHeight, rgb(255, 255, 252), rgb(236, 240, 232));
    cairo_append_path(cr, panel);
    cairo_path_destroy(panel);
    setColour(cr, rgb(30, 110, 56));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    TextStyle question;
    question.family = family;
    question.bold = true;
    question.size = text.japanese ? 16 : 16.5;
    question.colour = rgb(30, 40, 34);
    question.wrapWidth = kDialogWidth - 2 * kMargin;
    question.lineSpacing = 1.1;
    // Starts as a copy, so the note shares the question's font family, wrap width and line
    // spacing.
    TextStyle note = question;
    note.bold = false;
    note.size = 11.5;
    note.colour = rgb(90, 100, 92);
    constexpr double kNoteGap = 6;
    constexpr double kRoom = kDialogHeight / 2 - 8;  // the question stays in the upper half
    TextSize q = measureText(cr, text.question, question);
    TextSize n = measureText(cr, text.note, note);
    // Both fonts lose 4% a round, a question of 16.5 going to 15.84, which keeps their proportion.
    // The heights are measured anew because a smaller font may also wrap into fewer lines. The gap
    // between the texts is not shrunk.
    while (q.height + kNoteGap + n.height > kRoom) {
        question.size *= 0.96;
        note.size *= 0.96;
        q = measureText(cr, text.question, question);
        n = measureText(cr, text.note, note);
    }
    // Centres the texts in the upper half, 2 units low. A total height of 80 gives a top of 12;
    // the largest height allowed, 92, gives 6 and ends at 98, still above the middle line.
    const double top = (kDialogHeight / 2 - (q.height + kNoteGap + n.height)) / 2 + 2;
    drawText(cr, text.question, question, kMargin, top);
    drawText(cr, text.note, note, kMargin, top + q.height + kNoteGap);

    TextStyle label;
    label.family = family;
    label.bold = true;
    label.size = 19;
    // Comes to 140 - 14 - 6 = 120, so the buttons span 14 to 134 and 146 to 266 with equal outer
    // margins.
    const double buttonWidth = kDialogWidth / 2 - kMargin - kButtonGap / 2;
    paintButton(cr, kMargin, kButtonTop, buttonWidth, kButtonHeight, 14, kGreenButton, text.confirm,
                label);
    paintButton(cr, kDialogWidth / 2 + kButtonGap / 2, kButtonTop, buttonWidth, kButtonHeight, 14,
                kGreyButton, text.decline, label);
}

}  // namespace

void writeDialogArt(PackWriter& pack) {
    const char* setting =
        "First-start question, centred on the screen: the upper half asks whether the cards "
        "go to the lower side; lower half: yes on the left, no on the right.";
    const char* review =
        "Review request, centred on the screen: the upper half asks for a review; lower half: "
        "review on the left, later on the right.";
    // The two languages of a dialog share one purpose text. The Japanese questions carry line
    // breaks set by hand, while the English ones rely on wrapping.
    const DialogText dialogs[] = {
        {"frm/setting_dialog.png", true, "カードを画面の下側に\n配置しますか？",
         "オプションの「リバースタイプ」で\nいつでも変更できます。", "はい", "いいえ", setting},
        {"frm/setting_dialog_en.png", false, "Place the cards at the lower side of the screen?",
         "You can change this at any time with Reverse Mode in the options.", "Yes", "No", setting},
        {"frm/review_dialog.png", true,
         "遊んでいただき\nありがとうございます！\nレビューをお願いできますか？",
         "ストアのレビューページを開きます。", "レビューする", "あとで", review},
        {"frm/review_dialog_en.png", false, "Thank you for playing! Would you rate this game?",
         "This opens the store's review page.", "Review", "Later", review},
    };
    for (const DialogText& dialog : dialogs) {
        Canvas canvas(kDialogWidth, kDialogHeight);
        paintDialog(canvas.cr(), dialog);
        pack.writePng(dialog.file, canvas,
                      std::string(dialog.purpose) + (dialog.japanese ? " Japanese." : " English."));
    }
}

}  // namespace assetpack
