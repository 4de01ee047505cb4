// The saved game's text: what is written reads back the same, an ended game reads as such, and
// every kind of damaged or foreign text is refused with its reason.
#include <gtest/gtest.h>

#include <functional>

#include "game/resume/saved_game_text.h"
#include "tests/game/resume/resume_fixture.h"

namespace klondike::testing {
namespace {

using saved_game_text::Read;

// Checks both directions: the game read must equal the one written, and writing it again must give
// the same text, byte for byte.
TEST(SavedGameText, WhatIsWrittenReadsBackTheSame) {
    struct Case {
        const char* name;
        SavedGame game;
    };
    // A game with no moves, so the empty history, waste and foundations must survive too.
    SavedGame dealt;
    dealt.table = dealtInOrder();
    SavedGame flags = smallGame();
    // Turns draw-three off and the other five flags on, against smallGame's line "flags 1 0 0 0 0
    // 0", so a flag that is dropped or left at its usual value shows up.
    flags.drawThree = false;
    flags.recordInvalid = true;
    flags.table.exceptionalCase = true;
    flags.autoMode = true;
    flags.autoPlaced = true;
    flags.autoPlaceButton = true;
    flags.score = -35;
    flags.recycleCount = -128;  // the scene's 8-bit count after 128 turn-backs
    // Large but still accepted; 2147483647 is refused as a time in the damage cases below.
    flags.elapsedTime = 1 << 30;
    // A turn-back while 21 cards lie in the stock, and one turn-back against a count of -128:
    // checkSavedGame would refuse this game. The reader judges the form of the lines and the range
    // of the fields, not the rules of play.
    flags.history.push_back(draw(-1, 2, false));
    SavedGame laidOut = smallGame();
    // A layout makes the writer use the second format version. The seven states, as many as there
    // are columns, cover -1, 0 and 1.
    laidOut.table.layout = SavedColumnLayout{56889, true, {-1, 1, 0, -1, -1, 1, -1}};
    const Case cases[] = {{"a fresh deal", dealt},
                          {"four moves", smallGame()},
                          {"every flag", flags},
                          {"with its columns' layout", laidOut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = saved_game_text::write(c.game);
        const Read read = saved_game_text::read(text);
        // Stops the test on a refusal, since there is then no game to compare.
        ASSERT_EQ(read.kind, Read::Kind::Game) << read.reason << "\n" << text;
        EXPECT_TRUE(read.game == c.game) << text;
        EXPECT_EQ(saved_game_text::write(read.game), text);
    }
}

// A file an editor saved with CR LF line ends reads as the same game, as the settings store
// reads such a file.
TEST(SavedGameText, CrLfLineEndsReadAsTheSameGame) {
    std::string text;
    for (const char c : saved_game_text::write(smallGame())) {
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const Read read = saved_game_text::read(text);
    ASSERT_EQ(read.kind, Read::Kind::Game) << read.reason;
    EXPECT_TRUE(read.game == smallGame());
    // The number in the end line counts the lines before it, here the version line and "over"; the
    // CRs do not change it.
    EXPECT_EQ(saved_game_text::read("klondike-game 1\r\nover\r\nend 2\r\n").kind, Read::Kind::Over);
}

// Pins the format itself, which a round trip cannot do: a change made alike in writer and reader
// would pass there, yet files already saved would no longer read. The newlines in the searched
// strings tie each match to the start of a line.
TEST(SavedGameText, TheLinesAreTheDocumentedOnes) {
    const std::string text = saved_game_text::write(smallGame());
    EXPECT_EQ(text.substr(0, text.find('\n')), "klondike-game 1");
    // Elapsed time 75 and score 20 come first; the turn-back count 0 stands between the move count
    // and the placements, both 4.
    EXPECT_NE(text.find("\ncounts 75 20 4 0 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nflags 1 0 0 0 0 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ncolumn 0\n"), std::string::npos) << text;
    // A card is written as ID, face, fan slot and z-order. An empty pile, like column 0 above,
    // keeps its line, without a trailing space.
    EXPECT_NE(text.find("\ncolumn 1 1,u,0,52\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nwaste 51,u,0,52 50,u,1,53\n"), std::string::npos) << text;
    // The first draw: 3 cards drawn, and -1 because no card is turned up.
    EXPECT_NE(text.find("\nhistory 4\nmove 3 0 -1 1 1 0 0 0 1 0\n"), std::string::npos) << text;
    // The last move: 6 is the column it goes to, followed further on by the depth 1 and the
    // draw-three flag 1. The end line counts 4 lines up to the flags, 13 piles, the history line
    // and 4 moves, 22 in all.
    EXPECT_NE(text.find("\nmove 0 0 -1 0 0 6 0 1 1 0\nend 22\n"), std::string::npos) << text;
}

// Replaces the first occurrence of `from` in text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // A missing `from` fails the test, so a case cannot pass on text it did not change. The text
    // then comes back as it was, because replace() throws at npos.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The second version keeps the columns' layout in a line of its own; a first-version file, which
// has none, still reads, as the same game without a layout (its squeezes are worked out again).
TEST(SavedGameText, TheLayoutLineIsTheSecondVersionsAndTheFirstStillReads) {
    SavedGame game = smallGame();
    game.table.layout = SavedColumnLayout{48000, true, {-1, 1, 0, -1, -1, 1, -1}};
    const std::string text = saved_game_text::write(game);
    EXPECT_EQ(text.substr(0, text.find('\n')), "klondike-game 2");
    // The layout has a fixed place, between the flags and column 0.
    EXPECT_NE(text.find("\nflags 1 0 0 0 0 0\nlayout 48000 1 -1 1 0 -1 -1 1 -1\ncolumn 0\n"),
              std::string::npos)
        << text;

    // Without a layout the writer still uses the first version.
    const std::string first = saved_game_text::write(smallGame());
    EXPECT_EQ(first.substr(0, first.find('\n')), "klondike-game 1");
    const Read read = saved_game_text::read(first);
    ASSERT_EQ(read.kind, Read::Kind::Game) << read.reason;
    EXPECT_FALSE(read.game.table.layout.has_value());
    // With its layout removed, the game must equal what the first-version text gave.
    game.table.layout.reset();
    EXPECT_TRUE(read.game == game);

    // Changing the header alone leaves the layout line and the line count as they were, so the
    // refusal comes from the version not allowing that line.
    EXPECT_EQ(saved_game_text::read(replaced(text, "klondike-game 2", "klondike-game 1")).kind,
              Read::Kind::Bad)
        << "a layout line in a first-version file";
    EXPECT_EQ(
        saved_game_text::read(replaced(text, "layout 48000 1 -1 1 0", "layout 48000 1 -1 1 2"))
            .kind,
        Read::Kind::Bad)
        << "a squeeze state out of range";
}

TEST(SavedGameText, AnEndedGameReadsAsNoGame) {
    // An ended game is written as the second version although it has no layout; the reader takes
    // it under either version.
    EXPECT_EQ(saved_game_text::writeOver(), "klondike-game 2\nover\nend 2\n");
    EXPECT_EQ(saved_game_text::read(saved_game_text::writeOver()).kind, Read::Kind::Over);
    EXPECT_EQ(saved_game_text::read("klondike-game 1\nover\nend 2\n").kind, Read::Kind::Over);
}

TEST(SavedGameText, DamagedOrForeignTextIsRefusedWithItsReason) {
    const std::string good = saved_game_text::write(smallGame());
    // The end line is the last one, so searching backwards finds it. The cuts below fall before
    // it, after its "end " and before its final newline.
    const size_t endLine = good.rfind("end ");
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"cut in the middle of a line", good.substr(0, good.size() / 2), "truncated"},
        {"cut before the end line", good.substr(0, endLine), "truncated"},
        {"cut inside the end line", good.substr(0, endLine + 4), "truncated"},
        {"without its last newline", good.substr(0, good.size() - 1), "truncated"},
        {"another format version", replaced(good, "klondike-game 1", "klondike-game 3"),
         "format version 3"},
        {"the settings store's file", "klondike-settings 1\ni GameCount 3\nend 1\n",
         "not a saved game"},
        {"binary noise", std::string("\x89PNG\r\n\x1a\n", 8), "not a saved game"},
        {"a line gone", replaced(good, "waste 51,u,0,52 50,u,1,53\n", ""), "bad end line"},
        {"an ended game with more lines", "klondike-game 1\nover\nmore\nend 3\n", "bad line 2"},
        {"a face that is neither up nor down", replaced(good, "1,u,0,52", "1,x,0,52"),
         "bad line 6"},
        {"a fan slot beyond the fan", replaced(good, "50,u,1,53", "50,u,3,53"), "bad line 16"},
        {"a card ID beyond the deck", replaced(good, "1,u,0,52", "52,u,0,52"), "bad line 6"},
        {"a count field too many", replaced(good, "counts 75 20 4 0 4", "counts 75 20 4 0 4 9"),
         "bad line 3"},
        {"a negative time", replaced(good, "counts 75", "counts -75"), "bad line 3"},
        {"a time the clock would overflow", replaced(good, "counts 75", "counts 2147483647"),
         "bad line 3"},
        {"a score beyond any game", replaced(good, "counts 75 20", "counts 75 -2147483648"),
         "bad line 3"},
        {"a flag that is not 0 or 1", replaced(good, "flags 1 0", "flags 2 0"), "bad line 4"},
        {"the deal one card short", replaced(good, "deal 20 1 ", "deal 20 "), "bad line 2"},
        {"a column out of order", replaced(good, "column 1 ", "column 2 "), "bad line 6"},
        {"more moves than lines", replaced(good, "history 4", "history 5"), "bad line 22"},
        {"a draw of four cards", replaced(good, "move 3 0", "move 4 0"), "bad line 19"},
        {"a word for a number", replaced(good, "history 4", "history four"), "bad line 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = saved_game_text::read(c.text);
        EXPECT_EQ(read.kind, Read::Kind::Bad);
        EXPECT_EQ(read.reason, c.reason);
    }
}

}  // namespace
}  // namespace klondike::testing
