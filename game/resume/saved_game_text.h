#pragma once

#include <cstddef>
#include <string>

#include "game/resume/saved_game.h"

namespace klondike {

// The text form of the saved game, one record per line (ended by LF, or CR LF as an editor may
// leave it), fields separated by one space:
//
//   klondike-game 2                       header with the format version
//   deal ID x 52                          card IDs (0..51) in dealing order
//   counts TIME SCORE MOVES RECYCLE PLACEMENTS
//   flags DRAW3 NORECORDS EXCEPTIONAL AUTOMODE AUTOPLACED AUTOBUTTON   (each 0 or 1)
//   layout HEIGHT REVERSE SQUEEZE x 7      the screen height in hundredths of a design unit, the
//                                         layout (0 or 1) and each column's squeeze state (-1
//                                         plain, 1 squeezed, 0 squeezed and to be released)
//   column N CARD...                      N = 0..6, the cards from the bottom up
//   foundation N CARD...                  N = 0..3
//   waste CARD...                         top card last
//   stock CARD...                         top card last
//   history COUNT                         then COUNT move lines, oldest first:
//   move DRAWN FANPOS OPENEDROW TOCELL FROMCELL TOPILE FROMPILE DEPTH DRAW3 REVERSE
//   end LINES                             the number of lines before this one
//
// CARD is ID,FACE,SLOT,Z: the card ID, u (face up) or d, the waste fan slot 0..2 and the
// z-order. A move line holds the fields of one undo record in their declared order (booleans
// as 0 or 1). The lines come in exactly this order; a file without its end line is truncated.
// A game that has ended (won, or replaced by a deal that has not been kept yet) is the header,
// the line "over" and "end 2". Version 1 files, which have no layout line, are read too.
namespace saved_game_text {

inline constexpr int kVersion = 2;
// The first format version, still read.
inline constexpr int kVersionWithoutLayout = 1;
inline constexpr const char* kMagic = "klondike-game";
// Far more moves than any game needs; a larger count is a damaged file.
inline constexpr int kMaxHistory = 100000;
// The longest text a game can have: every move line at its widest, and the other lines with
// room to spare. A larger file is no saved game and is not read.
inline constexpr size_t kMaxMoveLineSize = 32;
inline constexpr size_t kMaxTextSize = 64 * 1024 + kMaxHistory * kMaxMoveLineSize;

// What a file holds.
struct Read {
    enum class Kind { Game, Over, Bad };
    Kind kind = Kind::Bad;
    SavedGame game;      // for Game
    std::string reason;  // for Bad: why the text is not a saved game, in a few words
};

std::string write(const SavedGame& game);
// The text of "no game in progress".
std::string writeOver();
// Reads the lines and their fields; the game's consistency is checkSavedGame's.
Read read(const std::string& text);

}  // namespace saved_game_text

}  // namespace klondike
