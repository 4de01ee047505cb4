/*
 * Turns the command line into HostOptions and writes the help text that describes it. parseOptions
 * first fills in defaults from the environment, then has readCommandLine resolve the arguments
 * against kOptions, and last applies the options in order, so that a later one overrides an
 * earlier one. Profiles, numbers and settings go through small parsers that accept a text only as
 * a whole. Problems come back as one message in the result, with the options perhaps half filled,
 * so the message has to be looked at before the options are used.
 */
#include "desktop/host_options.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "desktop/command_line.h"
#include "engine/key_shortcuts.h"
#include "game/app/settings_keys.h"

namespace klondike::desktop {

namespace {

struct ProfilePrefix {
    const char* prefix;
    DeviceProfile::Kind kind;
};

// Read in both directions: parseProfile goes from prefix to kind, DeviceProfile::name() from kind
// to prefix, so a name written by one is understood by the other.
constexpr ProfilePrefix kProfilePrefixes[] = {
    {"android-", DeviceProfile::Kind::Android},
    {"iphone-", DeviceProfile::Kind::IPhone},
    {"ipad-", DeviceProfile::Kind::IPad},
    {"other-", DeviceProfile::Kind::Other},
};

// Every option of the command line; parseOptions acts on each by its long name.
const std::vector<OptionForm> kOptions = {
    {"profile", '\0', true},
    {"lang", '\0', true},
    {"store", '\0', true},
    {"seed", '\0', true},
    {"deal", '\0', true},
    {"set", '\0', true},
    {"assets", '\0', true},
    {"script", '\0', true},
    {"showcase"},
    {"log", '\0', true},
    {"new-game"},
    {"renderer", '\0', true},
    {"first-frame-report"},
    {"frame-times"},
    {"help", 'h'},
    {"version"},
};

// Frames larger than this are refused as typing mistakes.
constexpr int kMaxFrameSide = 8192;

// Accepts the text only if the number fills it to the end and fits in T. from_chars skips no
// leading spaces and takes no "+", and for an unsigned T no "-" either. For "12x" it stops at the
// x and the answer is false, though out already holds 12, so out counts only after true.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The key, not the form of the value, decides the type: a boolean key takes true, false, 1 or 0,
// any other key an integer that fits an int. Null comes back with error filled in.
std::optional<StoreSetting> parseSetting(const std::string& text, std::string& error) {
    auto eq = text.find('=');
    // The first "=" separates key and value, so "=5" has no key and is refused here. "key=" gets
    // past this test, but its empty value fails as a number further down.
    if (eq == std::string::npos || eq == 0) {
        error = "--set takes KEY=VALUE, got '" + text + "'";
        return std::nullopt;
    }
    std::string key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    const auto* known = settings::findKnownSetting(key);
    if (known == nullptr) {
        error = "--set: unknown settings key '" + key + "'";
        return std::nullopt;
    }
    StoreSetting setting{key, known->isBoolean, 0};
    // The two words are handled before any number is tried, so that an integer key given "true" is
    // told that it takes an integer.
    if (value == "true" || value == "false") {
        if (!known->isBoolean) {
            error = "--set: " + key + " takes an integer, got '" + value + "'";
            return std::nullopt;
        }
        setting.value = value == "true" ? 1 : 0;
        return setting;
    }
    int number = 0;
    if (!parseNumber(value, number)) {
        error = "--set: " + key + " takes " + (known->isBoolean ? "true or false" : "an integer") +
                ", got '" + value + "'";
        return std::nullopt;
    }
    // For a boolean key 0 and 1 pass as false and true; 2 is a readable number but is refused.
    if (known->isBoolean && number != 0 && number != 1) {
        error = "--set: " + key + " takes true or false, got '" + value + "'";
        return std::nullopt;
    }
    setting.value = number;
    return setting;
}

}  // namespace

// Gives the form that parseProfile reads: an Android device of 720 by 1280 becomes
// "android-720x1280". The prefix set first stands if no table entry has the kind.
std::string DeviceProfile::name() const {
    const char* prefix = "android-";
    for (const auto& entry : kProfilePrefixes) {
        if (entry.kind == kind) {
            prefix = entry.prefix;
        }
    }
    return prefix + std::to_string(width) + "x" + std::to_string(height);
}

// The first prefix that fits decides: a bad size after it ends the search with null instead of
// trying the others.
std::optional<DeviceProfile> parseProfile(const std::string& text) {
    for (const auto& entry : kProfilePrefixes) {
        std::string_view view(text);
        std::string_view prefix(entry.prefix);
        if (view.substr(0, prefix.size()) != prefix) {
            continue;
        }
        view.remove_prefix(prefix.size());
        // In "ipad-768x1024" the x is at 3 of what follows the prefix, giving 768 and 1024. In
        // "720x1280x2" the height would be "1280x2", which parseNumber refuses.
        auto x = view.find('x');
        if (x == std::string_view::npos) {
            return std::nullopt;
        }
        DeviceProfile profile{entry.kind, 0, 0};
        // A side may be 1 to 8192: 0 and negative numbers are readable as int and so must be
        // refused here.
        if (!parseNumber(view.substr(0, x), profile.width) ||
            !parseNumber(view.substr(x + 1), profile.height) || profile.width <= 0 ||
            profile.height <= 0 || profile.width > kMaxFrameSide ||
            profile.height > kMaxFrameSide) {
            return std::nullopt;
        }
        return profile;
    }
    return std::nullopt;
}

bool localeIsJapanese() {
    // LANGUAGE is a list of languages by preference ("ja:en"): the first the game has decides.
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest(list);
        // "fr:ja:en" passes over fr and answers true at ja. Only two letters are compared, so
        // "ja_JP" counts as well. A list with neither language falls through to the locale
        // variables.
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (entry.substr(0, 2) == "ja" || entry.substr(0, 2) == "en") {
                return entry.substr(0, 2) == "ja";
            }
            // Without another colon the rest becomes empty, which ends the loop.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, whatever its language: with
        // LC_ALL=C and LANG=ja_JP.UTF-8 the answer is false.
        if (value != nullptr && *value != '\0') {
            return std::string_view(value).substr(0, 2) == "ja";
        }
    }
    return false;
}

std::string defaultStoreDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is accepted, so that the store does not move with the directory the
    // program is started in. An unset or relative XDG_DATA_HOME falls back to the home directory.
    if (xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/klondike";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/klondike";
}

// Follows the same rules as defaultStoreDir() with XDG_CACHE_HOME, in a folder of its own, so that
// the cache can be deleted without losing the settings.
std::string defaultCacheDir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/klondike";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.cache/klondike";
}

std::string defaultLogFile() {
    return defaultCacheDir() + "/klondike.log";
}

// A name other than the window's log, so that a script run does not mix its lines into that one.
std::string defaultScriptLogFile() {
    return defaultCacheDir() + "/script.log";
}

// An error anywhere in the line is reported even when --help or --version stands before it,
// because those two only set a flag and the reading goes on.
ParsedOptions parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets) {
    ParsedOptions parsed;
    HostOptions& options = parsed.options;
    // These defaults come before the options, so that --lang, --store and --assets simply replace
    // them.
    options.japanese = localeIsJapanese();
    options.storeDir = defaultStoreDir();
    options.assetDir = defaultAssets;

    const CommandLine line = readCommandLine(args, kOptions);
    if (!line.error.empty()) {
        parsed.error = line.error;
        return parsed;
    }
    for (const GivenOption& given : line.options) {
        const std::string& name = given.name;
        const std::string& text = given.value;
        // A value that may not be empty; what the option needs is said when it is.
        auto nonEmpty = [&](std::string& out, const char* needs) {
            // An option without any value has already been refused by readCommandLine; this
            // catches "--store=" and an empty argument.
            if (text.empty()) {
                parsed.error = "--" + name + " needs " + needs;
                return false;
            }
            out = text;
            return true;
        };
        // The names compared here are the full ones, also when a prefix or a letter was typed. A
        // new option needs both an entry in kOptions and a branch here: without the branch it
        // would be accepted and do nothing.
        if (name == "help") {
            options.help = true;
        } else if (name == "version") {
            options.version = true;
        } else if (name == "first-frame-report") {
            options.firstFrameReport = true;
        } else if (name == "frame-times") {
            options.frameTimes = true;
        } else if (name == "showcase") {
            options.showcase = true;
        } else if (name == "new-game") {
            options.newGame = true;
        } else if (name == "renderer") {
            // Without this option the choice stays Default, which leaves it to the host: software
            // in a script, automatic in the window.
            if (text == "gles") {
                options.renderer = RendererChoice::Gpu;
            } else if (text == "software") {
                options.renderer = RendererChoice::Software;
            } else {
                parsed.error = "--renderer: '" + text + "' is not gles or software";
                return parsed;
            }
        } else if (name == "profile") {
            auto profile = parseProfile(text);
            if (!profile) {
                parsed.error = "--profile: '" + text +
                               "' is not android-WxH, iphone-WxH, ipad-WxH or other-WxH";
                return parsed;
            }
            options.profile = *profile;
        } else if (name == "lang") {
            if (text != "en" && text != "ja") {
                parsed.error = "--lang: '" + text + "' is not en or ja";
                return parsed;
            }
            options.japanese = text == "ja";
        } else if (name == "log") {
            if (!nonEmpty(options.logFile, "a file (or - for standard error)")) {
                return parsed;
            }
        } else if (name == "store") {
            if (!nonEmpty(options.storeDir, "a directory")) {
                return parsed;
            }
        } else if (name == "seed") {
            uint64_t seed = 0;
            // 0 is a valid seed, though not a valid deal number below. The type is unsigned, so
            // "-1" is refused rather than wrapped round to a huge seed.
            if (!parseNumber(text, seed)) {
                parsed.error = "--seed: '" + text + "' is not a non-negative integer";
                return parsed;
            }
            options.seed = seed;
        } else if (name == "deal") {
            // Deal N is the first deal of the source seeded with N.
            uint64_t number = 0;
            if (!parseNumber(text, number) || number == 0) {
                parsed.error = "--deal: '" + text + "' is not a deal number (1 or more)";
                return parsed;
            }
            // "--deal 7" does the same as "--seed 7 --new-game"; without the second part a kept
            // game would be carried on instead of the deal. When --seed follows --deal, the later
            // seed counts but the new deal remains.
            options.seed = number;
            options.newGame = true;
        } else if (name == "set") {
            // parseSetting writes its message straight into the result, so there is nothing to add
            // on failure.
            auto setting = parseSetting(text, parsed.error);
            if (!setting) {
                return parsed;
            }
            // Settings add up instead of replacing each other; the host puts them into the store
            // in this order.
            options.settings.push_back(*setting);
        } else if (name == "assets") {
            if (!nonEmpty(options.assetDir, "a directory")) {
                return parsed;
            }
        } else if (name == "script") {
            if (!nonEmpty(options.script, "a file or -")) {
                return parsed;
            }
        }
    }
    return parsed;
}

// Joins fixed text with two lists made from the tables the program itself uses, the known settings
// and the keyboard shortcuts, so that those parts of the help follow the tables without being
// edited.
std::string helpText() {
    // The known keys, wrapped under the option's text.
    constexpr size_t kWidth = 92;
    // 21 is the column where the descriptions of the options begin in the text below; the two have
    // to change together.
    const std::string indent(21, ' ');
    std::string keys = indent + "keys:";
    // Where the current line begins in keys, so that the size less this is the line's length,
    // indent included.
    size_t lineStart = 0;
    for (const auto& setting : settings::kKnownSettings) {
        // Built step by step: GCC 12 at -O3 warns falsely (-Wrestrict) on chained concatenation.
        std::string word = " ";
        word += setting.name;
        word += ',';
        // The word counts with its space and comma: on a line of 80 characters a word of 12 still
        // fits in 92, one of 13 starts a new line.
        if (keys.size() - lineStart + word.size() > kWidth) {
            keys += "\n" + indent;
            // The new line begins at its indent, just after the line break, so the indent counts
            // towards its width as on the first line.
            lineStart = keys.size() - indent.size();
        }
        keys += word;
    }
    // Drops the comma after the last key.
    keys.pop_back();
    std::string shortcuts;
    for (const engine::KeyShortcut& shortcut : engine::keyShortcuts()) {
        // This keys belongs to the loop and hides the list of settings outside, which stays as it
        // was.
        std::string keys(shortcut.keys);
        // Pads to 9 columns so that the descriptions line up, but leaves at least one space:
        // "ctrl+z" grows from 6 to 9, a name of 10 characters to 11.
        keys.resize(std::max<size_t>(keys.size() + 1, 9), ' ');
        shortcuts += "  " + keys + std::string(shortcut.does) + "\n";
    }
    // Removes the last line break, since the text joined on after it begins with its own. This
    // relies on there being at least one shortcut: pop_back() must not be called on an empty
    // string.
    shortcuts.pop_back();
    // Raw strings print exactly as typed, line breaks and spaces included. The one before the keys
    // ends with a line break and the one after them begins with one, which is why keys has none at
    // either end.
    return R"(Usage: klondike [OPTION]...
Klondike patience, played in a window or driven headless by a script.
A value follows its option as the next argument or after "=" (--store=DIR); a long option may
be shortened to any prefix that names it alone; "--" ends the options.

Device:
  --profile NAME     the device to emulate: android-WxH (default android-720x1280),
                     iphone-WxH, ipad-WxH or other-WxH; W x H is the frame in pixels
  --lang en|ja       the device language (default: from the locale: LANGUAGE, then
                     LC_ALL, LC_MESSAGES, LANG)
  --store DIR        where the settings store lives (default: $XDG_DATA_HOME/klondike,
                     else ~/.local/share/klondike); one game at a time per directory
  --seed N           seed the random source so that deals repeat (default: system random)
  --deal N           play deal number N (the number the play menu shows), a new game
  --set KEY=VALUE    write an integer (or true/false) into the store before the game starts;
                     repeatable; a key the game does not know is refused
)" + keys + R"(
  --assets DIR       load the application package from DIR (default: the stand-in pack
                     installed with the program, or the one built beside it)

Running:
  --script FILE|-    run headless on a virtual clock from the commands in FILE (- for
                     standard input), rendering offscreen at the frame size
  --showcase         show the card showcase (every card of the pack) instead of the game
  --log FILE|-       where the debug log goes: a file, or - for standard error (default: the
                     window writes it to ~/.cache/klondike/klondike.log, a script to
                     ~/.cache/klondike/script.log)
  --new-game         start with a new deal, whatever game in progress is kept in the store's
                     directory (the game in progress is otherwise carried on)
  --renderer gles|software
                     who draws the frames: the GPU (OpenGL ES 2.0) or the software renderer;
                     default: the GPU in the window, unless its GL is a software rasteriser
                     such as llvmpipe (then software, quicker and lighter there; gles keeps
                     the GPU) or no GL context can be made; software in a script (exact PNGs)
  --first-frame-report
                     print "first-frame WALL MS" when the first frame is on screen: the
                     wall-clock time in seconds and the milliseconds since start
  --frame-times      when the window closes, print "frame WALL UPDATE_MS DRAW_MS CALLS" for
                     every frame after the first: its wall-clock start in seconds, the
                     milliseconds of its update (clock step and input) and of its drawing, and
                     the GPU renderer's draw calls (0 in software)
  --help             show this text
  --version          print the version, the copyright and the licence

In the window: the mouse is the finger, Escape or Backspace is the back key, minimising sends
the game to the background, closing the window quits. The keyboard shortcuts press the bar's
buttons, as a click on them would:
)" + shortcuts +
           R"(

Script commands, one per line (coordinates in design units, origin bottom left; blank lines
and lines starting with # are ignored):
  down X Y | move X Y | up X Y   one touch phase at that point, then one frame
  cancel X Y                     the touch taken away at that point (as by the system), then
                                 one frame
  tap X Y                        down, one frame, up, one frame
  drag X1 Y1 X2 Y2 [S]           down, hold 0.1 s, move over S seconds (default 0.3, at most
                                 60), up
  key back                       the back key, then one frame
  key SHORTCUT                   a keyboard shortcut (key ctrl+z, key f1), then one frame
  background | foreground        the game goes to the background (the clock and the animations
                                 stop, the game is written) or comes back, then one frame
  wait S                         advance the clock by S seconds (at most 3600) in 1/60 s frames
  shot FILE.png                  write the current frame as a PNG
  tree                           print the running scene's node tree as one JSON line
  dump                           print the game's state as one JSON line
A line that cannot be read stops the run with "script:LINE: message" and exit code 2.
)";
}

}  // namespace klondike::desktop
