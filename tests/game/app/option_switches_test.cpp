// The option switches read from "settingFlag": each bit from 2 to 6 switches its option off.
#include "game/app/option_switches.h"

#include <gtest/gtest.h>

namespace klondike {
namespace {

TEST(OptionSwitches, EachBitSwitchesItsOptionOff) {
    // The booleans say whether the option is on, the reverse of its bit: a set bit reads as false.
    struct Case {
        const char* name;
        int settingFlag;
        bool reverse, leftHanded, drawThree, showParam, showRate;
    };
    // The default 76 is 4 + 8 + 64, so bits 2, 3 and 6 are set and reverse, left-handed and rate
    // are off. Adding 16 for bit 4 gives 92, which also turns draw three off. The last row, 0x7f,
    // sets bits 0 to 6.
    const Case cases[] = {
        {"nothing set: every option on", 0, true, true, true, true, true},
        {"the default 76: normal layout, draw three, panel shown", 76, false, false, true, true,
         false},
        {"92: the same in draw one", 92, false, false, false, true, false},
        {"bit 2: Reverse Mode off", 4, false, true, true, true, true},
        {"bit 3: Left Handed off", 8, true, false, true, true, true},
        {"bit 4: Draw 3 off", 16, true, true, false, true, true},
        {"bit 5: Show Time/Score off", 32, true, true, true, false, true},
        {"bit 6: Winning Ratio off", 64, true, true, true, true, false},
        {"bits 0, 1 and 7 switch nothing", 1 | 2 | 128, true, true, true, true, true},
        {"every bit set", 0x7f, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const OptionSwitches on = OptionSwitches::of(c.settingFlag);
        EXPECT_EQ(on.reverse, c.reverse) << c.name;
        EXPECT_EQ(on.leftHanded, c.leftHanded) << c.name;
        EXPECT_EQ(on.drawThree, c.drawThree) << c.name;
        EXPECT_EQ(on.showParam, c.showParam) << c.name;
        EXPECT_EQ(on.showRate, c.showRate) << c.name;
    }
}

// The options screen's rows read and write the same bits, in the same order.
TEST(OptionSwitches, RowsAreTheBitsFromTwoUp) {
    for (int row = 0; row < OptionSwitches::kCount; ++row) {
        // With only this row's bit set, this row must read off and the others on. Two rows sharing
        // a bit would fail the inner loop.
        const int flag = settings::bitMask(OptionSwitches::bitOf(row));
        EXPECT_FALSE(OptionSwitches::isOn(flag, row)) << "row " << row;
        for (int other = 0; other < OptionSwitches::kCount; ++other) {
            EXPECT_EQ(OptionSwitches::isOn(flag, other), other != row) << row << " " << other;
        }
    }
    // The loop would also pass with the rows in another order, so the first and the last row are
    // tied to their named bits.
    EXPECT_EQ(OptionSwitches::bitOf(0), settings::kFlagBitReverse);
    EXPECT_EQ(OptionSwitches::bitOf(4), settings::kFlagBitHideRate);
}

}  // namespace
}  // namespace klondike
