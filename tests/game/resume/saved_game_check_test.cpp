// The consistency check of a saved game: a sound game passes; a card twice or missing, a deal
// with a card twice, a table its history does not lead to, or a turn-back count that is not the
// history's are each named.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>

#include "game/resume/saved_game_check.h"
#include "tests/game/resume/resume_fixture.h"

namespace klondike::testing {
namespace {

// A sound game gives an empty reason. The dealt table has no moves, so its empty history must
// replay to the deal itself; smallGame adds a draw, a move to a foundation and two column moves,
// one of which turns up a card.
TEST(SavedGameCheck, ASoundGamePasses) {
    SavedGame dealt;
    dealt.table = dealtInOrder();
    EXPECT_EQ(checkSavedGame(dealt), "");
    EXPECT_EQ(checkSavedGame(smallGame()), "");
}

// The whole reason is compared, so the order of the checks counts too: a repeated card is named as
// such although the history would not lead to that table either. Reasons number the moves from 1,
// so history[3] is move 4.
TEST(SavedGameCheck, AnInconsistentGameIsNamed) {
    struct Case {
        const char* name;
        // Changes a sound game in place. Where one change alone could be named for another reason,
        // the case adjusts a second field to match.
        std::function<void(SavedGame&)> spoil;
        const char* reason;
    };
    // Card names follow from the IDs, thirteen to a suit: spades from 0, hearts from 13, clubs
    // from 26, diamonds from 39. The card pushed from columns[2][2] is ID 5, hence 6s, and the one
    // erased from the stock's bottom is ID 28, hence 3c.
    const Case cases[] = {
        {"a card twice", [](SavedGame& g) { g.table.waste.push_back(g.table.columns[2][2]); },
         "card 6s twice"},
        {"a card missing", [](SavedGame& g) { g.table.stock.erase(g.table.stock.begin()); },
         "card 3c missing"},
        {"a card dealt twice", [](SavedGame& g) { g.table.deal[1] = 0; }, "card As dealt twice"},
        {"a turn-back count the history does not have", [](SavedGame& g) { g.recycleCount = 1; },
         "the turn-back count is not the history's"},
        {"a face turned", [](SavedGame& g) { g.table.columns[1][0].up = false; },
         "the history does not replay to the table (its end is not the saved table)"},
        {"a fan slot changed", [](SavedGame& g) { g.table.waste[1].slot = 2; },
         "the history does not replay to the table (its end is not the saved table)"},
        {"two cards of a pile swapped",
         [](SavedGame& g) { std::swap(g.table.stock[0], g.table.stock[1]); },
         "the history does not replay to the table (its end is not the saved table)"},
        {"a move left out", [](SavedGame& g) { g.history.pop_back(); },
         "the history does not replay to the table (its end is not the saved table)"},
        {"a move that takes more cards than the pile holds",
         [](SavedGame& g) { g.history[3].depth = 2; },
         "the history does not replay to the table (move 4: fewer cards than it moves)"},
        {"a move of a face-down card", [](SavedGame& g) { g.history[2].depth = 1; },
         "the history does not replay to the table (move 3: it moves a face-down card)"},
        {"a fan slot the card did not have", [](SavedGame& g) { g.history[1].fanPos = 1; },
         "the history does not replay to the table (move 2: its fan slot is not the card's)"},
        {"a turn-up of a face-up card", [](SavedGame& g) { g.history[3].openedRow = 1; },
         "the history does not replay to the table (move 4: it turns up a card that is not face "
         "down)"},
        {"a turn-back with cards in the stock",
         [](SavedGame& g) {
             // Move 1 draws three of the 24 stock cards, so 21 are still there when this turn-back
             // comes as move 2.
             g.history.insert(g.history.begin() + 1, draw(-1, 0));
             // Keeps the count equal to the history's one turn-back; otherwise the count could be
             // named instead of the move.
             g.recycleCount = 1;
         },
         "the history does not replay to the table (move 2: a turn-back with cards in the "
         "stock)"},
        {"a draw the closed-up fan does not give", [](SavedGame& g) { g.history[0].fanPos = 1; },
         "the history does not replay to the table (move 1: its shifted count is not the "
         "waste's)"},
        {"a move onto its own pile", [](SavedGame& g) { g.history[3].toPile = 0; },
         "the history does not replay to the table (move 4: a move onto its own pile)"},
        // Tables no game reaches: the history replays only under the game's rules.
        {"a face-down card left on top of a column",
         [](SavedGame& g) {
             // Move 3 now turns up nothing, and the saved card is set face down to match. History
             // and table agree, so what refuses the game is the rule about column tops.
             g.history[2].openedRow = -1;
             g.table.columns[1][0].up = false;
         },
         "the history does not replay to the table (move 3: it leaves a face-down card on top "
         "of a column)"},
        {"a card put on a column it does not go on", [](SavedGame& g) { g.history[2].toPile = 2; },
         "the history does not replay to the table (move 3: its cards do not go on that column)"},
        {"a card put on a foundation it does not follow",
         [](SavedGame& g) { std::swap(g.table.deal[48], g.table.deal[49]); },
         "the history does not replay to the table (move 2: its card does not go on that "
         "foundation)"},
        {"a won game",
         [](SavedGame& g) {
             // One face-up pile of the whole deck, with z-orders rising from 52 to 103, so that no
             // card is missing, repeated or drawn beneath the one it lies on.
             SavedPile all;
             for (int id = 0; id < kCardCount; ++id) {
                 all.push_back(SavedCard{id, true, 0, 52 + id});
             }
             // The four moves stay in the history and do not lead to this table, yet the win is
             // the reason expected: it must be judged before the replay.
             g.table = SavedTable{g.table.deal, {}, {all}, {}, {}, 52, false, std::nullopt};
         },
         "the game is won"},
        {"a face-down card drawn over the card it lies on",
         [](SavedGame& g) { std::swap(g.table.columns[6][0].z, g.table.columns[6][1].z); },
         "card Th is drawn beneath the card it lies on"},
        {"a z-order no game gives", [](SavedGame& g) { g.table.columns[6][8].z = INT32_MIN; },
         "card 7c has a z-order out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so that one case's damage does not reach the next.
        SavedGame game = smallGame();
        c.spoil(game);
        EXPECT_EQ(checkSavedGame(game), c.reason);
    }
}

// Seven draws of three, then three draws of one card (automatic placement after a turn-back
// draws one at a time in draw-three mode too). The last draw takes the stock's last card, which
// a draw of three would also have taken, with the same record but another fan.
SavedGame drawnOneAtATimeAtTheEnd(const std::string& lastCards) {
    // The waste gets all 24 cards of the dealt stock, 51 at the bottom and 28 on top: 21 from the
    // draws of three, 3 from the single draws. lastCards supplies card 28 with its slot.
    SavedGame game;
    game.table = dealtInOrder();
    std::string waste;
    for (int id = 51; id >= 31; --id) {
        waste += std::to_string(id) + "u ";
    }
    game.table.waste = pileOf(waste + "30u 29u " + lastCards);
    game.table.stock.clear();
    game.history.push_back(draw(3, 0));
    // The first draw found an empty waste and shifted nothing. These find a fan in slots 0, 1 and
    // 2 and close it up, which shifts the two cards in slots 1 and 2.
    for (int k = 1; k < 7; ++k) {
        game.history.push_back(draw(3, 2));
    }
    // A single draw onto a full fan shifts two cards as well, by one slot: 32 and 31 go from slots
    // 1 and 2 to 0 and 1, and 30 takes slot 2.
    for (int k = 0; k < 3; ++k) {
        game.history.push_back(draw(1, 2));
    }
    return game;
}

// The record of one card drawn and two shifted fits two ends: 30, 29 and 28 in slots 0, 1 and 2,
// or all three in slot 0. The check must accept both and still refuse card 28 in slot 1.
TEST(SavedGameCheck, ALastCardDrawnEitherWayReplays) {
    struct Case {
        const char* name;
        const char* waste;  // the top of the waste: 30, 29, 28 with their slots
        bool sound;
    };
    const Case cases[] = {
        {"one at a time", "28u2", true},
        {"with the fan closed up first", "28u", true},
        {"into a slot neither gives", "28u1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGame game = drawnOneAtATimeAtTheEnd(c.waste);
        // Converted to std::string so that the characters are compared, not the two pointers.
        if (std::string(c.waste) == "28u2") {
            // The helper leaves 30 and 29 in slot 0, which suits the closed-up fan; drawn singly,
            // they end in slots 0 and 1.
            game.table.waste[game.table.waste.size() - 3].slot = 0;
            game.table.waste[game.table.waste.size() - 2].slot = 1;
        }
        EXPECT_EQ(checkSavedGame(game).empty(), c.sound) << checkSavedGame(game);
    }
}

}  // namespace
}  // namespace klondike::testing
