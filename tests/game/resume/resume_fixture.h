#pragma once

#include <sstream>
#include <string>

#include "game/resume/saved_game.h"

namespace klondike::testing {

// A pile from a short string: "3d 4d 5u", bottom card first; a digit after the face is the fan
// slot ("50u1").
inline SavedPile pileOf(const std::string& text) {
    SavedPile pile;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        SavedCard card;
        size_t at = 0;
        card.id = std::stoi(word, &at);
        card.up = word.at(at) == 'u';
        card.slot = static_cast<int8_t>(at + 1 < word.size() ? word[at + 1] - '0' : 0);
        card.z = 52 + card.id;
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

// Four moves on that deal: three cards drawn (51, 50, 49 fanned), the waste's 49 to foundation
// 0, column 1's 2 onto column 0 (turning up 1), and column 0's two cards onto column 6.
inline SavedGame smallGame() {
    SavedGame game;
    game.table = dealtInOrder();
    SavedTable& t = game.table;
    t.columns[0] = {};
    t.columns[1] = pileOf("1u");
    t.columns[6] = pileOf("21d 22d 23d 24d 25d 26d 27u 0u 2u");
    t.foundations[0] = pileOf("49u");
    t.waste = pileOf("51u 50u1");
    std::string stock;
    for (int id = 28; id <= 48; ++id) {
        stock += std::to_string(id) + "d ";
    }
    t.stock = pileOf(stock);
    t.placements = 4;
    game.history = {draw(3, 0), cardMove(4, true, 0, true, 0, 2, -1),
                    cardMove(1, false, 0, false, 0, 0, 1), cardMove(0, false, 6, false, 1, 0, -1)};
    game.elapsedTime = 75;
    game.score = 20;
    game.moves = 4;
    return game;
}

}  // namespace klondike::testing
