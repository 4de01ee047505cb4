#pragma once

#include "game/app/settings_keys.h"

namespace klondike {

// The five option switches that "settingFlag" packs, read in one place: bits 2 to 6, in the order
// of the options screen's rows, each switching its option off when set.
struct OptionSwitches {
    bool reverse = true;     // Reverse Mode: cards at the lower side of the screen
    bool leftHanded = true;  // Left Handed: stock on the left side
    bool drawThree = true;   // Draw 3 (off: draw one)
    bool showParam = true;   // Show Time/Score: the time, score and move panel
    bool showRate = true;    // Winning Ratio: the share of games won, after a win

    // The number of switches, one options-screen row each.
    static constexpr int kCount = 5;

    // The switches that a "settingFlag" value holds.
    static constexpr OptionSwitches of(int settingFlag) {
        OptionSwitches out;
        out.reverse = isOn(settingFlag, 0);
        out.leftHanded = isOn(settingFlag, 1);
        out.drawThree = isOn(settingFlag, 2);
        out.showParam = isOn(settingFlag, 3);
        out.showRate = isOn(settingFlag, 4);
        return out;
    }
    // Whether the switch of options row `row` (0 Reverse Mode .. 4 Winning Ratio) is on.
    static constexpr bool isOn(int settingFlag, int row) {
        return !settings::hasBit(settingFlag, bitOf(row));
    }
    // The bit of "settingFlag" that the switch of options row `row` is kept in.
    static constexpr int bitOf(int row) { return settings::kFlagBitReverse + row; }
};

}  // namespace klondike
