#pragma once

#include <array>

namespace engine {
class TextureCache;
}  // namespace engine

namespace klondike {

// A picture that a control is made of, with the size in pixels the game lays it out for.
struct ControlPicture {
    const char* file;
    int pixelWidth;
    int pixelHeight;
};

// The pictures whose size decides where a touch works: the bar and menu buttons, the check boxes,
// the title bars (their right half closes the screen), the two dialogs (their lower halves are the
// answers) and the help pages (the reset button sits at their foot). A missing one keeps this size
// and can still be touched.
inline constexpr std::array kControlPictures = {
    ControlPicture{"bt/help.png", 116, 92},
    ControlPicture{"bt/hint.png", 116, 92},
    ControlPicture{"bt/game.png", 116, 92},
    ControlPicture{"bt/redo.png", 116, 92},
    ControlPicture{"bt/setting.png", 116, 92},
    ControlPicture{"bt/new.png", 480, 112},
    ControlPicture{"bt/new_jp.png", 480, 112},
    ControlPicture{"bt/retry.png", 480, 112},
    ControlPicture{"bt/retry_jp.png", 480, 112},
    ControlPicture{"bt/cancel.png", 480, 112},
    ControlPicture{"bt/cancel_jp.png", 480, 112},
    ControlPicture{"bt/auto_place.png", 440, 80},
    ControlPicture{"bt/auto_place_jp.png", 440, 80},
    ControlPicture{"bt/record_reset.png", 480, 112},
    ControlPicture{"bt/record_reset_jp.png", 480, 112},
    ControlPicture{"bt/check_box.png", 200, 200},
    ControlPicture{"bt/box_checked.png", 200, 200},
    ControlPicture{"bt/check.png", 200, 200},
    ControlPicture{"howto/help_bar.png", 640, 80},
    ControlPicture{"howto/help_bar_en.png", 640, 80},
    ControlPicture{"howto/option_bar.png", 640, 80},
    ControlPicture{"howto/option_bar_en.png", 640, 80},
    ControlPicture{"howto/help_view.png", 640, 3344},
    ControlPicture{"howto/help_view_en.png", 640, 3558},
    ControlPicture{"frm/setting_dialog.png", 560, 400},
    ControlPicture{"frm/setting_dialog_en.png", 560, 400},
    ControlPicture{"frm/review_dialog.png", 560, 400},
    ControlPicture{"frm/review_dialog_en.png", 560, 400},
};

// Tells the texture cache the size of every control picture.
void expectControlPictureSizes(engine::TextureCache& textures);

}  // namespace klondike
