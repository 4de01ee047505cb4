// The move rules through the checks and the searches: one table of moves, each with what a drop
// and what a tap would do, plus the queries about runs, kings, touches and the top row.
#include <gtest/gtest.h>

#include <cctype>

#include "dealer_fixture.h"

namespace klondike::testing {
namespace {

// Answer of checkFreeCell and searchCell when no pile takes the card. Column drops in the table
// below use 0 and 1 instead, because checkReplaceRow answers a bool.
constexpr int kNoMove = -1;
// Cell index just behind the foundations 0 to 3. It names the waste only together with fromCell =
// true, since 4 is also a valid column index.
constexpr int kWaste = 4;

struct MoveCase {
    // Becomes the gtest name with punctuation replaced by '_', so two rows must still differ after
    // that replacement.
    const char* name;
    const char* table;
    // A column index, or a cell index when fromCell is set.
    int from;
    bool fromCell;
    // Number of cards lying above the picked one, so 0 is the top card and depth + 1 cards move.
    // In "#Kd 8h 7c" depth 1 picks up 8h with 7c on it.
    int depth;
    // Drop on a column (to >= 0 and !toTopRow) or over a top-row cell (toTopRow: the cell index the
    // finger is over, passed as `preferred`).
    int to;
    bool toTopRow;
    // checkReplaceRow for a column drop (with allowEmpty from checkRowBackIsKing, as the scene
    // asks), or checkFreeCell for a top-row drop.
    int dropResult;
    // searchCell for a tap (allowEmpty again from checkRowBackIsKing).
    int tapResult;
};

// A tap result below 100 is a column and 100 + i is foundation i, so 102 means foundation 2. For a
// top-row drop, `to` is only a wish: an ace gets that foundation if it is empty and otherwise the
// first empty one, while other cards go to the foundation of their suit wherever the finger is. A
// tap tries the foundations before the columns: 7s could lie on 8h in column 5, but goes to 102.
const MoveCase kMoves[] = {
    // A run from a column to a column.
    {"red run on a black card one higher", "c0: 9s; c1: #Kd 8h 7c", 1, false, 1, 0, false, 1, 0},
    {"black card on a red one higher", "c0: 8h; c1: 7s", 1, false, 0, 0, false, 1, 0},
    {"same colour", "c0: 9c; c1: 8s", 1, false, 0, 0, false, 0, kNoMove},
    {"red on red", "c0: 8d; c1: 7h", 1, false, 0, 0, false, 0, kNoMove},
    {"two ranks lower", "c0: 8s; c1: 6h", 1, false, 0, 0, false, 0, kNoMove},
    {"one rank higher", "c0: 8s; c1: 9h", 1, false, 0, 0, false, 0, kNoMove},
    {"the leftmost column that takes it", "c2: 8c; c4: 8s; c6: 7h", 6, false, 0, 4, false, 1, 2},
    {"king to an empty column", "c1: Kd", 1, false, 0, 0, false, 1, 0},
    {"queen to an empty column", "c1: Qd", 1, false, 0, 0, false, 0, kNoMove},
    {"run from a king to an empty column", "c1: #2c Ks Qh", 1, false, 1, 5, false, 1, 0},
    {"run from a queen to an empty column", "c1: Kc Qh Js", 1, false, 1, 0, false, 0, kNoMove},
    // The top card of a column to a foundation.
    {"ace dropped on an empty foundation", "c1: Ah", 1, false, 0, 2, true, 2, 100},
    {"ace dropped on a full foundation goes to the first empty one", "f0: Ad; c1: Ah", 1, false, 0,
     0, true, 1, 101},
    {"ace dropped over the waste", "f0: Ad; c1: Ah", 1, false, 0, 4, true, 1, 101},
    {"ace dropped over the stock", "c1: Ah", 1, false, 0, 6, true, 0, 100},
    {"next of the suit", "f1: As..4s; c0: 5s", 0, false, 0, 1, true, 1, 101},
    {"next of the suit dropped elsewhere", "f1: As..4s; c0: 5s", 0, false, 0, 3, true, 1, 101},
    {"other suit", "f1: Ah..4h; c0: 5d", 0, false, 0, 1, true, kNoMove, kNoMove},
    {"rank gap on a foundation", "f0: Ah; c0: 3h", 0, false, 0, 0, true, kNoMove, kNoMove},
    {"foundation before a column", "c0: 7s; c5: 8h; f2: As..6s", 0, false, 0, 2, true, 2, 102},
    // Two or more cards never go to a foundation.
    {"two cards to a foundation", "f0: As..4s; c0: 6h 5s", 0, false, 1, 0, true, kNoMove, kNoMove},
    {"an ace with a card above it", "c0: 2d As", 0, false, 1, 1, true, kNoMove, kNoMove},
    // The top card of the waste.
    {"waste card on a column", "w: 7h; c2: 8c", kWaste, true, 0, 2, false, 1, 2},
    {"waste card on a foundation", "w: 2h; f3: Ah", kWaste, true, 0, 3, true, 3, 103},
    {"waste king to the leftmost empty column", "w: Kh; c0: Qs; c3: 5d", kWaste, true, 0, 4, false,
     1, 1},
    {"waste queen to an empty column", "w: Qh", kWaste, true, 0, 0, false, 0, kNoMove},
    {"waste card that fits nowhere", "w: 9h; c0: 9s; f0: Ah..7h", kWaste, true, 0, 0, false, 0,
     kNoMove},
    // The top card of a foundation.
    {"foundation card back on a column", "f0: As..5s; c3: 6h", 0, true, 0, 3, false, 1, 3},
    {"foundation king never to an empty column", "f0: As..Ks", 0, true, 0, 2, false, 0, kNoMove},
    {"foundation card that fits no column", "f0: As..5s; c3: 6s", 0, true, 0, 3, false, 0, kNoMove},
    // An ace between foundations.
    {"ace tapped on a foundation to the first empty one", "f2: Ac", 2, true, 0, 0, true, 0, 100},
    {"ace dropped on another empty foundation", "f2: Ac", 2, true, 0, 1, true, 1, 100},
    {"ace dropped back on its own foundation", "f0: Ah; f2: Ac", 2, true, 0, 2, true, 1, 101},
};

class MoveRules : public DealerTest, public ::testing::WithParamInterface<MoveCase> {};

// Asks about the drop first and then the tap on one and the same table, so it relies on the checks
// leaving the piles as they found them.
TEST_P(MoveRules, DropAndTap) {
    const MoveCase& m = GetParam();
    table(m.table);
    const std::string where = std::string(m.name) + "\ntable:" + text();
    // Looks at the lowest card of the moved run, not at the top card: for "#2c Ks Qh" with depth 1
    // that is Ks, which opens empty columns to the run. The same answer serves as allowEmpty for
    // both the drop and the tap.
    const bool king = dealer().checkRowBackIsKing(m.from, m.depth, m.fromCell);
    if (m.toTopRow) {
        EXPECT_EQ(dealer().checkFreeCell(m.from, m.to, m.depth, m.fromCell), m.dropResult) << where;
    } else {
        // The table stores 1 or 0 for a column drop, so the number is turned into a bool before
        // comparing.
        EXPECT_EQ(dealer().checkReplaceRow(m.from, m.to, m.depth, m.fromCell, king),
                  m.dropResult == 1)
            << where;
    }
    EXPECT_EQ(dealer().searchCell(m.from, m.depth, m.fromCell, king), m.tapResult) << where;
}

// Builds the test names from the row names. gtest accepts only letters, digits and underscores
// there, so "red on red" becomes "red_on_red".
INSTANTIATE_TEST_SUITE_P(Table, MoveRules, ::testing::ValuesIn(kMoves), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char may hold.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
});

// Covers indexes of -1, empty piles and a depth beyond the pile. The bool checks answer false and
// the searches kNoMove, with one exception for an empty destination column.
TEST_F(DealerTest, ChecksRefuseNegativeAndEmptyPiles) {
    table("c0: 8h; f0: Ah; w: 2h");
    EXPECT_FALSE(dealer().checkReplaceRow(-1, 0, 0, false, true));
    EXPECT_FALSE(dealer().checkReplaceRow(0, -1, 0, false, true));
    EXPECT_FALSE(dealer().checkReplaceRow(2, 0, 0, false, true)) << "empty source column";
    // Column 0 holds one card, so depth 0 is the only one that exists; depth 1 has to be refused
    // without reading past the pile.
    EXPECT_FALSE(dealer().checkReplaceRow(0, 0, 1, false, false)) << "deeper than the column";
    // Columns 2 and 3 are both empty here, yet the answer is true. A caller therefore can't take
    // true as proof that there is a card to move.
    EXPECT_TRUE(dealer().checkReplaceRow(2, 3, 0, false, true))
        << "an empty destination answers allowEmpty before the source is looked at";
    EXPECT_EQ(dealer().checkFreeCell(-1, 0, 0, false), kNoMove);
    EXPECT_EQ(dealer().checkFreeCell(0, -1, 0, false), kNoMove);
    EXPECT_EQ(dealer().checkFreeCell(3, 0, 0, false), kNoMove) << "empty column";
    EXPECT_EQ(dealer().searchCell(-1, 0, false, true), kNoMove);
    EXPECT_EQ(dealer().searchCell(5, 0, false, true), kNoMove) << "empty column";
    EXPECT_EQ(dealer().searchCell(1, 0, true, true), kNoMove) << "empty foundation";
    takeLog();
    EXPECT_EQ(dealer().checkFreeCell(kWaste, 0, 0, true), 0) << "2♥ on A♥";
}

TEST_F(DealerTest, AceDropLogsTheChosenFoundation) {
    table("c1: Ah");
    takeLog();
    // All four foundations are empty, so the wished index 3 is kept rather than the first empty
    // one, 0. The log text ends in the same index.
    EXPECT_EQ(dealer().checkFreeCell(1, 3, 0, false), 3);
    EXPECT_TRUE(logged(takeLog(), "ace_cell_check_3"));
}

struct SerialCase {
    const char* column;
    // Index from the bottom of the column, counting face-down cards too; the search for a run
    // starts here.
    int from;
    // Depth of the run's lowest card, counted from the top as in MoveCase, so it runs opposite to
    // `from`.
    int expected;
};

// The result is the longest valid run that reaches the top card and starts at or above `from`. In
// "9s 8s 7h" from 0, the two spades break the run, so it starts at 8s and the depth is 1. A start
// past the end gives 0, whereas an empty column gives -1.
TEST_F(DealerTest, SelectableRunDepth) {
    const SerialCase cases[] = {
        {"9s 8h 7c", 0, 2},         {"9s 8h 7c", 1, 1},
        {"9s 8h 7c", 2, 0},         {"9s 8h 7c", 3, 0},
        {"9s 8s 7h", 0, 1},         {"9s 8s 7h", 1, 1},
        {"#Ks #Qh 9s 8h 7c", 0, 2}, {"#Ks #Qh 9s 8h 7c", 3, 1},
        {"Ks 9h 8c", 0, 1},         {"#5c", 0, 0},
        {"Kd Qs Jh Tc 9d", 0, 4},   {"Kd Qs Jh Tc 9d", 4, 0},
    };
    for (const auto& c : cases) {
        table(std::string("c3: ") + c.column);
        EXPECT_EQ(dealer().checkSerialCount(3, c.from), c.expected)
            << pileText(column(3)) << " from " << c.from;
    }
    table("c0: 5h");
    EXPECT_EQ(dealer().checkSerialCount(3, 0), -1) << "empty column";
    EXPECT_EQ(dealer().checkSerialCount(-1, 0), -1);
}

TEST_F(DealerTest, FaceCountsAndKings) {
    table("c2: #Ks #Qh 9s 8h 7c; w: 5d Kh; c4: Kc");
    EXPECT_EQ(dealer().checkFaceSideCount(2), 3);
    EXPECT_EQ(dealer().checkBackSideCount(2), 2);
    EXPECT_EQ(dealer().checkFaceSideCount(0), 0);
    EXPECT_EQ(dealer().checkBackSideCount(0), 0);
    // Depth 4 in a column of five is the bottom card. It lies face down and still counts as a
    // king, so the side is not part of this answer.
    EXPECT_TRUE(dealer().checkRowBackIsKing(2, 4, false)) << "the bottom K♠";
    EXPECT_FALSE(dealer().checkRowBackIsKing(2, 2, false));
    EXPECT_TRUE(dealer().checkRowBackIsKing(4, 0, false));
    EXPECT_TRUE(dealer().checkRowBackIsKing(kWaste, 0, true)) << "the waste's top K♥";
    EXPECT_TRUE(dealer().checkRowBackIsKing(kWaste, 3, true)) << "depth is not read for the waste";
    EXPECT_FALSE(dealer().checkRowBackIsKing(0, 0, true)) << "only the waste among the cells";
    EXPECT_FALSE(dealer().checkRowBackIsKing(-1, 0, false));
    takeLog();
    // Five cards allow depths 0 to 4, so 5 is the first one out of range: it is logged and
    // answered with false.
    EXPECT_FALSE(dealer().checkRowBackIsKing(2, 5, false));
    EXPECT_TRUE(logged(takeLog(), "check_row_back_at_pos_error"));
    EXPECT_FALSE(dealer().checkRowBackIsKing(0, 0, false)) << "empty column";
    table("c0: 5h");
    EXPECT_FALSE(dealer().checkRowBackIsKing(kWaste, 0, true)) << "empty waste";
}

// The first table has 51 cards on the foundations and only Kc missing, so a check that merely
// looks for non-empty foundations would fail here.
TEST_F(DealerTest, AceCellsFullOnlyWithFourCompleteSuits) {
    table("f0: Ah..Kh; f1: As..Ks; f2: Ad..Kd; f3: Ac..Qc; c0: Kc");
    EXPECT_FALSE(dealer().checkAceCellFull(true));
    table("f0: Ah..Kh; f1: As..Ks; f2: Ad..Kd; f3: Ac..Kc");
    EXPECT_TRUE(dealer().checkAceCellFull(true));
}

struct AreaCase {
    float y;
    // Column index handed to the check along with the point; the expected cell follows from it and
    // the layout.
    int column;
    int normal;
    int leftHanded;
};

// Every case uses x 150, so the differing answers come from the column argument and not from the
// point's x. The waste answers for two columns because its fan is wider than a card: 4 and 5 in
// the normal layout, 1 and 2 in the left-handed one. Foundations keep their left-to-right order in
// both.
TEST_F(DealerTest, TopRowAreaUnderAPoint) {
    // The top row is the band [369 - 45, 369 + 45) on a 480-high screen.
    const AreaCase cases[] = {
        {369, 0, 0, 6},    {369, 1, 1, 4},   {369, 2, 2, 4},      {369, 3, 3, 0},
        {369, 4, 4, 1},    {369, 5, 4, 2},   {369, 6, 6, 3},      {324, 2, 2, 4},
        {413.9f, 5, 4, 2}, {414, 5, -1, -1}, {323.9f, 0, -1, -1}, {100, 3, -1, -1},
    };
    for (int mode : {kNormal, kLeftHanded}) {
        start(kShortScreen, mode);
        for (const auto& c : cases) {
            EXPECT_EQ(dealer().checkFreeCellArea(engine::Vec2(150, c.y), c.column),
                      mode == kNormal ? c.normal : c.leftHanded)
                << "y " << c.y << " column " << c.column << (mode ? " left-handed" : "");
        }
    }
    // The reverse layout puts the row at 480 - 369 = 111, so the height that hit in the other two
    // layouts now misses.
    start(kShortScreen, kReverse);
    EXPECT_EQ(dealer().checkFreeCellArea(engine::Vec2(150, 111), 6), 6) << "reverse: at 111";
    EXPECT_EQ(dealer().checkFreeCellArea(engine::Vec2(150, 369), 6), -1);
}

// Touches arrive in view coordinates: y down from the top of the 480-high screen.
engine::Vec2 view(float x, float y) {
    // Lets the tests below write points in table coordinates: view(114, 190) hands over y 290.
    return engine::Vec2(x, 480 - y);
}

// A column answers with the card's index from the bottom, not with a depth. Foundations and waste
// answer 100 + cell index, and the stock 200 + 6.
TEST_F(DealerTest, TouchedCardOrPile) {
    table("c2: #Ks #Qh 9s 8h 7c; f1: Ad; w: 4c 6d@1 7d@2; s: 8d");
    takeLog();
    // Column 2 at x 114: cards at y 278, 268, 258, 238, 218, each 75 high.
    EXPECT_EQ(dealer().checkTouchCardOrder(2, false, view(114, 190)), 4) << "the top card";
    EXPECT_TRUE(logged(takeLog(), "Touch_Order:4"));
    // Cards 3 and 4 both cover y 250: the top card reaches from 180.5 to 255.5 and the one below
    // up to 275.5. The upper card has to win, or the wrong run would be picked up.
    EXPECT_EQ(dealer().checkTouchCardOrder(2, false, view(114, 250)), 4) << "the top card covers";
    EXPECT_EQ(dealer().checkTouchCardOrder(2, false, view(114, 270)), 3);
    // Card 2 ends at 258 + 37.5 = 295.5 and card 1 at 305.5, so 300 falls on the visible strip of
    // card 1.
    EXPECT_EQ(dealer().checkTouchCardOrder(2, false, view(114, 300)), 1);
    EXPECT_EQ(dealer().checkTouchCardOrder(2, false, view(114, 314)), 0);
    EXPECT_EQ(dealer().checkTouchCardOrder(2, false, view(150, 250)), -1) << "beside the column";
    EXPECT_EQ(dealer().checkTouchCardOrder(0, false, view(24, 278)), -1) << "empty column";
    EXPECT_EQ(dealer().checkTouchCardOrder(1, true, view(69, 369)), 101);
    EXPECT_EQ(dealer().checkTouchCardOrder(0, true, view(24, 369)), -1) << "empty foundation";
    EXPECT_EQ(dealer().checkTouchCardOrder(4, true, view(249, 369)), 104) << "the waste's top";
    // 4c lies in slot 0 near this point, but it is not the waste's top card and can't be touched.
    EXPECT_EQ(dealer().checkTouchCardOrder(4, true, view(205, 369)), -1)
        << "only the top card counts";
    EXPECT_EQ(dealer().checkTouchCardOrder(6, true, view(294, 369)), 206);
    EXPECT_EQ(dealer().checkTouchCardOrder(6, true, view(200, 369)), -1);
    EXPECT_EQ(dealer().checkTouchCardOrder(-1, false, view(114, 190)), -1);
    // The empty stock's picture.
    table("c0: Kc");
    takeLog();
    // An empty stock still answers 206, so this value does not tell that there are cards to draw.
    EXPECT_EQ(dealer().checkTouchCardOrder(6, true, view(300, 360)), 206);
    EXPECT_TRUE(logged(takeLog(), "empty_cell_touch"));
    EXPECT_EQ(dealer().checkTouchCardOrder(6, true, view(330, 360)), -1);
}

}  // namespace
}  // namespace klondike::testing
