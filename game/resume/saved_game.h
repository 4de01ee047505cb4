#pragma once

#include <cstdint>
#include <vector>

#include "game/dealer/move_data.h"
#include "game/dealer/saved_table.h"

namespace klondike {

// A game in progress as it is kept between runs: the table, the undo history and the scene's
// counts and flags. Hints, highlights, touches and the options are not part of it.
struct SavedGame {
    SavedTable table;
    // The whole undo history, oldest first.
    std::vector<MOVE_DATA> history;
    int32_t elapsedTime = 0;  // seconds
    int32_t score = 0;
    int32_t moves = 0;
    int8_t recycleCount = 0;  // turn-backs of the waste in the history
    // The draw mode the game is played in.
    bool drawThree = true;
    // The draw mode was changed after the first move: the game keeps no records.
    bool recordInvalid = false;
    // Automatic placement has been started (undo is off) and has made a step.
    bool autoMode = false;
    bool autoPlaced = false;
    // The auto-place button is offered.
    bool autoPlaceButton = false;

    bool operator==(const SavedGame&) const;
};

}  // namespace klondike
