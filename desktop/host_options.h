#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace klondike::desktop {

// The device the host plays: a platform and a frame size in pixels.
struct DeviceProfile {
    enum class Kind { Android, IPhone, IPad, Other };
    Kind kind = Kind::Android;
    int width = 720;    // frame width, pixels
    int height = 1280;  // frame height, pixels

    // "android-720x1280" and the like.
    std::string name() const;
};

// One value written into the settings store before the game starts.
struct StoreSetting {
    std::string key;
    bool isBoolean = false;
    int value = 0;  // 0/1 for booleans
};

// Which renderer draws the frames.
enum class RendererChoice {
    Default,   // the GPU in the window, software in a script
    Gpu,       // --renderer gles
    Software,  // --renderer software
};

// What the command line asks for. Defaults are those of a fresh phone.
struct HostOptions {
    DeviceProfile profile;               // --profile, default android-720x1280
    bool japanese = false;               // --lang, default from the locale
    std::string storeDir;                // --store, default the user's data directory
    std::optional<uint64_t> seed;        // --seed, default the system's random numbers
    std::vector<StoreSetting> settings;  // --set, in the order given
    std::string assetDir;                // --assets, default the built stand-in pack
    std::string script;                  // --script FILE or "-"; empty: play in a window
    bool help = false;                   // --help
    bool version = false;                // --version
    bool firstFrameReport = false;       // --first-frame-report
    bool frameTimes = false;             // --frame-times
    bool showcase = false;               // --showcase: the card showcase instead of the game
    bool newGame = false;                // --new-game: a new deal whatever game is kept
    std::string logFile;                 // --log FILE or "-"; empty: the default of the mode
    RendererChoice renderer = RendererChoice::Default;  // --renderer gles|software
};

// The outcome of reading the command line: the options, or a one-line error.
struct ParsedOptions {
    HostOptions options;
    std::string error;  // empty when the command line was good
};

// Parses "android-WxH", "iphone-WxH", "ipad-WxH" or "other-WxH".
std::optional<DeviceProfile> parseProfile(const std::string& text);

// Reads the command line (argv[0] excluded); defaultAssets is the stand-in pack found beside the
// program (empty when there is none). The locale and
// the data directory come from the environment.
ParsedOptions parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets);

// Japanese when the locale names it: the first of LANGUAGE's languages that the game has (en or
// ja), else the first set of LC_ALL, LC_MESSAGES and LANG.
bool localeIsJapanese();

// $XDG_DATA_HOME/klondike, else ~/.local/share/klondike.
std::string defaultStoreDir();

// $XDG_CACHE_HOME/klondike, else ~/.cache/klondike: decoded pictures kept between runs.
std::string defaultCacheDir();

// Where the window mode writes its debug log by default: defaultCacheDir() + "/klondike.log".
std::string defaultLogFile();
// Where a script writes its debug log by default: defaultCacheDir() + "/script.log".
std::string defaultScriptLogFile();

// The --help text: every option and the script commands.
std::string helpText();

}  // namespace klondike::desktop
