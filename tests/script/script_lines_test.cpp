// The script mode's line reader and the UTF-8 cleaning of what it prints.
#include <gtest/gtest.h>

#include <string>

#include "script/script_command.h"
#include "script/utf8_text.h"

namespace klondike::script {
namespace {

// A row gives the value expected in each numeric field, including those its command does not use,
// so the parser must leave unused coordinates and seconds at zero.
TEST(ScriptLines, ReadsEachCommand) {
    struct Case {
        const char* line;
        ScriptCommand::Kind kind;
        float x1, y1, x2, y2, seconds;
    };
    // The size of a resize is expected in x2 and y2, with x1 and y1 left at 0: "resize 1280 720"
    // reads as 0, 0, 1280, 720. A drag with no fifth number takes kDragDefaultSeconds, and the
    // rows with 3600 and 60 show that the longest times are themselves accepted.
    const Case cases[] = {
        {"down 10 20", ScriptCommand::Kind::Down, 10, 20, 0, 0, 0},
        {"move 10.5 -2", ScriptCommand::Kind::Move, 10.5f, -2, 0, 0, 0},
        {"  up 1 2  ", ScriptCommand::Kind::Up, 1, 2, 0, 0, 0},
        {"tap 160 284", ScriptCommand::Kind::Tap, 160, 284, 0, 0, 0},
        {"cancel 3 4", ScriptCommand::Kind::Cancel, 3, 4, 0, 0, 0},
        {"background", ScriptCommand::Kind::Background, 0, 0, 0, 0, 0},
        {"foreground", ScriptCommand::Kind::Foreground, 0, 0, 0, 0, 0},
        {"drag 1 2 3 4", ScriptCommand::Kind::Drag, 1, 2, 3, 4, kDragDefaultSeconds},
        {"drag 1 2 3 4 0.5", ScriptCommand::Kind::Drag, 1, 2, 3, 4, 0.5f},
        {"key back", ScriptCommand::Kind::Key, 0, 0, 0, 0, 0},
        {"wait 0.25", ScriptCommand::Kind::Wait, 0, 0, 0, 0, 0.25f},
        {"wait 0", ScriptCommand::Kind::Wait, 0, 0, 0, 0, 0},
        {"wait 3600", ScriptCommand::Kind::Wait, 0, 0, 0, 0, kMaxWaitSeconds},
        {"drag 1 2 3 4 60", ScriptCommand::Kind::Drag, 1, 2, 3, 4, kMaxDragSeconds},
        {"tree", ScriptCommand::Kind::Tree, 0, 0, 0, 0, 0},
        {"dump", ScriptCommand::Kind::Dump, 0, 0, 0, 0, 0},
        {"resize 1280 720", ScriptCommand::Kind::Resize, 0, 0, 1280, 720, 0},
    };
    for (const Case& c : cases) {
        ScriptLine line = parseScriptLine(c.line);
        // The error is checked first so that a refusal prints its reason; both checks are ASSERTs
        // because the lines below dereference the command.
        ASSERT_EQ(line.error, "") << c.line;
        ASSERT_TRUE(line.command) << c.line;
        EXPECT_EQ(line.command->kind, c.kind) << c.line;
        EXPECT_FLOAT_EQ(line.command->x1, c.x1) << c.line;
        EXPECT_FLOAT_EQ(line.command->y1, c.y1) << c.line;
        EXPECT_FLOAT_EQ(line.command->x2, c.x2) << c.line;
        EXPECT_FLOAT_EQ(line.command->y2, c.y2) << c.line;
        EXPECT_FLOAT_EQ(line.command->seconds, c.seconds) << c.line;
    }
    // The path is checked apart because the table has no column for it.
    EXPECT_EQ(parseScriptLine("shot out/a.png").command->file, "out/a.png");
}

// Times beyond an hour's wait or a minute's drag are slips: a wait of 1e7 s would run for minutes
// and one of 1e30 s overflow the frame count; each is refused with its reason, as is a surface of
// no pixels, of part of one, or larger than any screen.
TEST(ScriptLines, RefusesTimesAndSizesOutsideTheirRange) {
    constexpr const char* kResizeRange = "resize: the sides must be whole pixels from 1 to 8192";
    struct Case {
        const char* line;
        const char* error;
    };
    // The values 3600.5 and 61 lie just past the limits that ReadsEachCommand accepts, so the two
    // tests together fix where each range ends. Each element names Case because a range-for cannot
    // deduce a type from bare nested braces.
    for (const Case& c :
         {Case{"wait 3600.5", "wait: the time must be from 0 to 3600 seconds"},
          Case{"wait 1e7", "wait: the time must be from 0 to 3600 seconds"},
          Case{"wait 1e30", "wait: the time must be from 0 to 3600 seconds"},
          Case{"wait -0.1", "wait: the time must be from 0 to 3600 seconds"},
          Case{"drag 1 2 3 4 61", "drag: the time must be from 0 to 60 seconds"},
          Case{"drag 1 2 3 4 1e30", "drag: the time must be from 0 to 60 seconds"},
          Case{"drag 1 2 3 4 -1", "drag: the time must be from 0 to 60 seconds"},
          Case{"resize 0 720", kResizeRange}, Case{"resize 1280.5 720", kResizeRange},
          Case{"resize 1280 9000", kResizeRange}, Case{"resize 1e30 720", kResizeRange}}) {
        ScriptLine line = parseScriptLine(c.line);
        // The whole message is compared, so rewording it in the parser means changing it here too.
        EXPECT_EQ(line.error, c.error) << c.line;
        EXPECT_FALSE(line.command) << c.line;
    }
}

// Escaping goes byte by byte, as a backslash, an x and two capital hex digits: a refused sequence
// of four bytes comes out as sixteen characters.
TEST(Utf8Text, KeepsValidSequencesAndEscapesEveryOtherByte) {
    struct Case {
        std::string text;
        std::string written;
    };
    // The overlong pair would spell "/" (0x2F) in two bytes, ED A0 80 would be U+D800, and F4 90
    // 80 80 would be U+110000, one past the last code point. The literal "a\x80" "b" is split
    // because the b would otherwise be read as another hex digit. The NUL row passes its length,
    // 6, since a plain C string would end after "nul".
    const Case cases[] = {
        {"plain", "plain"},
        {"\xe6\x97\xa5\xe6\x9c\xac \xc3\xa9 \xf0\x9f\x82\xa1",
         "\xe6\x97\xa5\xe6\x9c\xac \xc3\xa9 \xf0\x9f\x82\xa1"},
        {"key\xff", "key\\xFF"},
        {"\xc3", "\\xC3"},                             // cut short
        {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {"a\x80"
         "b",
         "a\\x80b"},  // a stray continuation byte
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validUtf8(c.text), c.written) << c.written;
    }
}

TEST(ScriptLines, SkipsBlanksAndCommentsAndRefusesTheRest) {
    // A skipped line gives neither an error nor a command, which sets it apart from a refused
    // line, where the error is filled in.
    for (const char* skipped : {"", "   ", "# tap 1 2", "#"}) {
        ScriptLine line = parseScriptLine(skipped);
        EXPECT_EQ(line.error, "") << skipped;
        EXPECT_FALSE(line.command) << skipped;
    }
    // These lines have too few or too many arguments, words or half-written numbers such as "2e"
    // where a number belongs, a picture name not ending in .png, or an unknown command or key.
    // Only the presence of a reason is checked, not its text.
    for (const char* bad :
         {"tap 1",           "tap 1 2 3",  "tap x 2",    "down 1 2e",      "drag 1 2 3",
          "drag 1 2 3 4 -1", "key home",   "key",        "wait",           "wait -1",
          "wait soon",       "shot",       "shot a.jpg", "tree now",       "jump 1 2",
          "resize 1280",     "resize a b", "cancel 1",   "background now", "foreground 1"}) {
        ScriptLine line = parseScriptLine(bad);
        EXPECT_FALSE(line.error.empty()) << bad;
        EXPECT_FALSE(line.command) << bad;
    }
}

TEST(ScriptLines, ReadsTheShortcutKeysInAnyCase) {
    struct Case {
        const char* line;
        engine::KeyCode key;
    };
    const Case cases[] = {
        {"key back", engine::KeyCode::Back},      {"key ctrl+z", engine::KeyCode::Undo},
        {"key Ctrl+N", engine::KeyCode::NewGame}, {"key ctrl+r", engine::KeyCode::Retry},
        {"key h", engine::KeyCode::Hint},         {"key F1", engine::KeyCode::Help},
        {"key ctrl+,", engine::KeyCode::Options},
    };
    for (const Case& c : cases) {
        ScriptLine line = parseScriptLine(c.line);
        ASSERT_TRUE(line.command.has_value()) << c.line << ": " << line.error;
        EXPECT_EQ(line.command->kind, ScriptCommand::Kind::Key) << c.line;
        EXPECT_EQ(line.command->key, c.key) << c.line;
    }
    // The modifier is part of the shortcut: z is refused alone though ctrl+z is accepted. A line
    // holds one key, so a second one after it is refused too.
    for (const char* bad : {"key z", "key ctrl+q", "key", "key ctrl+z h", "key ctrl+"}) {
        EXPECT_FALSE(parseScriptLine(bad).error.empty()) << bad;
    }
}

}  // namespace
}  // namespace klondike::script
