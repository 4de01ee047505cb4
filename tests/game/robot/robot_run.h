#pragma once

#include <cstdint>
#include <string>

#include "robot_game.h"

namespace klondike::robot {

// The moves and the score the robot expects the scene to count, booked as it plays.
struct Tally {
    bool drawThree = true;
    int moves = 0;
    int score = 0;
    int recycles = 0;
    int seconds = 0;         // the last elapsed time seen
    bool scoreKnown = true;  // false while automatic placement scores on its own

    // The clock showed `elapsed`: two points off at each tenth second, not below 0.
    void clock(int elapsed);
    void cardMove(bool toFoundation, bool fromCell, bool uncovered);
    void draw() { ++moves; }
    void turnBack();
    void undoCardMove(bool toFoundation, bool fromCell);
    void undoTurnBack();
};

// What one deal came to.
struct DealOutcome {
    bool won = false;
    bool autoPlaced = false;  // the auto-place button was pressed
    int steps = 0;            // the robot's actions
    int taps = 0;
    int drags = 0;
    int stockTouches = 0;
    int undos = 0;
    int refused = 0;  // moves the game had to refuse
    int hints = 0;
    std::string end;  // why the robot stopped
};

// Plays one seeded deal through touches until it is won or the robot makes no progress for a
// while, checking the table, the counters and the panel after every step. Faults are reported as
// test failures naming the seed and the step; the deal stops at the first.
DealOutcome playDeal(const GameStart& how, bool drawThree);

}  // namespace klondike::robot
