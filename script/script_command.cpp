/*
 * Reads one line of a play script into a ScriptCommand, without running it. The line is split into
 * words, the first word picks the branch, and each branch checks the count of words before it
 * reads them as numbers, a key or a file name. The first problem found becomes the error text, and
 * a command is returned only when there is none.
 */
#include "script/script_command.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/key_shortcuts.h"

namespace klondike::script {

namespace {

// Words of a line split at blanks.
std::vector<std::string> words(const std::string& line) {
    // Extraction skips runs of blanks, so no word is ever empty and a blank line gives no words.
    // There is no quoting: a file name with a space becomes two words.
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) {
        out.push_back(word);
    }
    return out;
}

bool readNumber(const std::string& text, float& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The whole word must be a finite number: "12px" stops at the p and is refused, as are "nan"
    // and "1e99", which overflows to infinity.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

ScriptLine fail(std::string message) {
    return ScriptLine{std::nullopt, std::move(message)};
}

}  // namespace

ScriptLine parseScriptLine(const std::string& line) {
    auto parts = words(line);
    // A comment must start the line. In "tap 1 2 # x" the last two words count as arguments, and
    // the line fails with the usage text.
    if (parts.empty() || parts[0].front() == '#') {
        return {};
    }
    // A reference into parts, as the lambdas below use it; parts must not change from here on.
    const std::string& name = parts[0];
    size_t given = parts.size() - 1;
    ScriptCommand command;

    // Reads the numbers after the command name into the fields in order.
    auto numbers = [&](std::initializer_list<float*> fields) -> std::string {
        // Word 0 is the name. There is no bounds check here, so the caller must have checked the
        // count first.
        size_t k = 1;
        for (float* field : fields) {
            if (!readNumber(parts[k], *field)) {
                return name + ": '" + parts[k] + "' is not a number";
            }
            ++k;
        }
        return {};
    };
    auto arity = [&](size_t count, const char* usage) -> std::string {
        if (given != count) {
            return std::string("usage: ") + usage;
        }
        return {};
    };

    std::string error;
    if (name == "down" || name == "move" || name == "up" || name == "cancel" || name == "tap") {
        command.kind = name == "down"     ? ScriptCommand::Kind::Down
                       : name == "move"   ? ScriptCommand::Kind::Move
                       : name == "up"     ? ScriptCommand::Kind::Up
                       : name == "cancel" ? ScriptCommand::Kind::Cancel
                                          : ScriptCommand::Kind::Tap;
        error = arity(2, (name + " X Y").c_str());
        if (error.empty()) {
            error = numbers({&command.x1, &command.y1});
        }
    } else if (name == "drag") {
        command.kind = ScriptCommand::Kind::Drag;
        // Set before the numbers are read: with four of them the default stays, and a fifth
        // overwrites it.
        command.seconds = kDragDefaultSeconds;
        if (given != 4 && given != 5) {
            error = "usage: drag X1 Y1 X2 Y2 [S]";
        } else if (given == 4) {
            error = numbers({&command.x1, &command.y1, &command.x2, &command.y2});
        } else {
            error = numbers({&command.x1, &command.y1, &command.x2, &command.y2, &command.seconds});
            // Tested only when all the numbers were read, so that a bad word is reported as such
            // and not as a bad time.
            if (error.empty() && !(command.seconds >= 0 && command.seconds <= kMaxDragSeconds)) {
                error = "drag: the time must be from 0 to " +
                        std::to_string(static_cast<int>(kMaxDragSeconds)) + " seconds";
            }
        }
    } else if (name == "key") {
        command.kind = ScriptCommand::Kind::Key;
        // parts[1] exists only when a word was given, hence the test before the lookup.
        const engine::KeyShortcut* shortcut =
            given == 1 ? engine::findKeyShortcut(parts[1]) : nullptr;
        // A shortcut sets its own code; the word "back" sets nothing, because the command's key is
        // Back by default.
        if (shortcut != nullptr) {
            command.key = shortcut->code;
        } else if (given != 1 || parts[1] != "back") {
            error = "usage: key back, or key SHORTCUT (ctrl+z, f1, ...; see --help)";
        }
    } else if (name == "wait") {
        command.kind = ScriptCommand::Kind::Wait;
        error = arity(1, "wait S");
        if (error.empty()) {
            error = numbers({&command.seconds});
        }
        if (error.empty() && !(command.seconds >= 0 && command.seconds <= kMaxWaitSeconds)) {
            error = "wait: the time must be from 0 to " +
                    std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds";
        }
    } else if (name == "shot") {
        command.kind = ScriptCommand::Kind::Shot;
        error = arity(1, "shot FILE.png");
        if (error.empty()) {
            command.file = parts[1];
            // Five characters are the least, as in "a.png"; a bare ".png" has no name. The length
            // test also keeps size() - 4 from wrapping. The match is case-sensitive, so "a.PNG" is
            // refused.
            if (command.file.size() < 5 ||
                command.file.compare(command.file.size() - 4, 4, ".png") != 0) {
                error = "shot: '" + command.file + "' does not end in .png";
            }
        }
    } else if (name == "resize") {
        command.kind = ScriptCommand::Kind::Resize;
        error = arity(2, "resize W H");
        if (error.empty()) {
            error = numbers({&command.x2, &command.y2});
        }
        // Whole numbers only: 640 passes and 640.5 does not, so the later cast to int loses
        // nothing.
        const auto side = [](float v) {
            return v >= 1 && v <= kMaxSurfaceSide && v == std::floor(v);
        };
        if (error.empty() && !(side(command.x2) && side(command.y2))) {
            error = "resize: the sides must be whole pixels from 1 to " +
                    std::to_string(static_cast<int>(kMaxSurfaceSide));
        }
    } else if (name == "background" || name == "foreground") {
        command.kind = name == "background" ? ScriptCommand::Kind::Background
                                            : ScriptCommand::Kind::Foreground;
        error = arity(0, name.c_str());
    } else if (name == "tree" || name == "dump") {
        command.kind = name == "tree" ? ScriptCommand::Kind::Tree : ScriptCommand::Kind::Dump;
        error = arity(0, name.c_str());
    } else {
        error = "unknown command '" + name + "'";
    }
    if (!error.empty()) {
        return fail(error);
    }
    return ScriptLine{command, {}};
}

}  // namespace klondike::script
