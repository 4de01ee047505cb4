#pragma once

#include <sstream>
#include <string>
#include <utility>

#include "game/resume/saved_game.h"

namespace klondike::testing {

// A pile from a short string: "3d 4d 5u", bottom card first; a digit after the face is the fan
// slot ("50u1"). The z-orders grow from the bottom card up, as the game draws a pile.
inline SavedPile pileOf(const std::string& text) {
    SavedPile pile;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        SavedCard card;
        card.z = 52 + static_cast<int32_t>(pile.size());
        size_t at = 0;
        card.id = std::stoi(word, &at);
        card.up = word.at(at) == 'u';
        card.slot = static_cast<int8_t>(at + 1 < word.size() ? word[at + 1] - '0' : 0);
        pile.push_back(card);
    }
    return pile;
}

inline MOVE_DATA cardMove(int fromPile, bool fromCell, int toPile, bool toCell, int depth,
                          int fanPos, int openedRow) {
    MOVE_DATA m;
    m.fromPile = fromPile;
    m.fromCell = fromCell;
    m.toPile = toPile;
    m.toCell = toCell;
    m.depth = static_cast<int8_t>(depth);
    m.fanPos = static_cast<int8_t>(fanPos);
    m.openedRow = static_cast<int8_t>(openedRow);
    m.drawThree = true;
    return m;
}

inline MOVE_DATA draw(int drawn, int shifted, bool drawThree = true) {
    MOVE_DATA m;
    m.drawn = static_cast<int8_t>(drawn);
    m.fanPos = static_cast<int8_t>(shifted);
    m.toCell = true;
    m.fromCell = true;
    m.drawThree = drawThree;
    return m;
}

// The deal of the card IDs 0..51 in order: column c holds c + 1 cards, the top one face up; the
// stock 28..51 (51 on top).
inline SavedTable dealtInOrder() {
    SavedTable table;
    for (int k = 0; k < kCardCount; ++k) {
        table.deal[static_cast<size_t>(k)] = k;
    }
    table.columns = {pileOf("0u"),
                     pileOf("1d 2u"),
                     pileOf("3d 4d 5u"),
                     pileOf("6d 7d 8d 9u"),
                     pileOf("10d 11d 12d 13d 14u"),
                     pileOf("15d 16d 17d 18d 19d 20u"),
                     pileOf("21d 22d 23d 24d 25d 26d 27u")};
    std::string stock;
    for (int id = 28; id < kCardCount; ++id) {
        stock += std::to_string(id) + "d ";
    }
    table.stock = pileOf(stock);
    return table;
}

// Four legal moves on a deal of the card IDs in order with four pairs swapped, so that 8h (20)
// lies in column 0, 7c (32) on top of column 1, 9s (8) on top of column 6 and Ad (39) third from
// the stock's top: three cards drawn (51, 50 and 39 fanned), the waste's Ad to foundation 0,
// column 1's 7c onto column 0's 8h (turning up 1), and those two onto column 6's 9s.
inline SavedGame smallGame() {
    SavedGame game;
    SavedTable& t = game.table;
    for (int k = 0; k < kCardCount; ++k) {
        t.deal[static_cast<size_t>(k)] = k;
    }
    for (const auto& [a, b] :
         {std::pair{0, 20}, std::pair{2, 32}, std::pair{27, 8}, std::pair{49, 39}}) {
        std::swap(t.deal[static_cast<size_t>(a)], t.deal[static_cast<size_t>(b)]);
    }
    t.columns = {pileOf(""),
                 pileOf("1u"),
                 pileOf("3d 4d 5u"),
                 pileOf("6d 7d 27d 9u"),
                 pileOf("10d 11d 12d 13d 14u"),
                 pileOf("15d 16d 17d 18d 19d 0u"),
                 pileOf("21d 22d 23d 24d 25d 26d 8u 20u 32u")};
    t.foundations[0] = pileOf("39u");
    t.waste = pileOf("51u 50u1");
    t.stock = pileOf(
        "28d 29d 30d 31d 2d 33d 34d 35d 36d 37d 38d 49d 40d 41d 42d 43d 44d 45d 46d "
        "47d 48d");
    t.placements = 4;
    game.history = {draw(3, 0), cardMove(4, true, 0, true, 0, 2, -1),
                    cardMove(1, false, 0, false, 0, 0, 1), cardMove(0, false, 6, false, 1, 0, -1)};
    game.elapsedTime = 75;
    game.score = 20;
    game.moves = 4;
    return game;
}

}  // namespace klondike::testing
