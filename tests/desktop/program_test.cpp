// The built `klondike` run on scripts, as other tools drive it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/key_shortcuts.h"
#include "tests/desktop/scripted_session.h"
#include "tests/support/pack_without.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind; the code stays -1 when there was no normal exit.
struct Result {
    int code = -1;
    std::string out;
    std::string err;

    // The stdout lines parsed as JSON (a line that does not parse fails the test).
    std::vector<nlohmann::json> json() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            // An empty line does not parse either, so stdout must hold nothing but one JSON value
            // per line.
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

// Binary mode keeps PNG bytes exact for comparison. A file that cannot be opened gives an empty
// string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program in a scratch folder (the working directory of the run, where shots go)
// with a fresh settings store.
class ProgramTest : public ::testing::Test {
  protected:
    // Stops the run after 20 s (exit code 124).
    static constexpr const char* kBounded = "timeout 20";

    // launcher: a command the program runs under, such as kBounded for a start that might block.
    Result run(const std::string& args, const std::string& script = {},
               const std::string& launcher = {}) {
        std::string command =
            "cd '" + dir_.string() + "' && " + launcher + " '" KLONDIKE_PROGRAM "' " + args;
        if (!script.empty()) {
            std::ofstream(dir_ / "play.txt") << script;
            command += " --script play.txt";
        }
        command += " > out.txt 2> err.txt";
        int status = std::system(command.c_str());
        Result result;
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = slurp(dir_ / "out.txt");
        result.err = slurp(dir_ / "err.txt");
        return result;
    }

    // The trailing space lets further options be appended directly. Runs within one test share
    // this store unless the test deletes it.
    std::string store() const { return "--store '" + (dir_ / "store").string() + "' "; }

    const klondike::testing::TempDir temp_{"klondike-program"};
    const fs::path dir_ = temp_.path();
};

TEST_F(ProgramTest, HelpExplainsEveryOptionAndCommand) {
    Result r = run("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* word :
         {"--profile",     "--lang",   "--store",   "--seed",           "--set",      "--assets",
          "--script",      "--help",   "--version", "android-WxH",      "iphone-WxH", "ipad-WxH",
          "other-WxH",     "down X Y", "tap X Y",   "drag X1 Y1 X2 Y2", "key back",   "wait S",
          "shot FILE.png", "tree",     "dump",      "settingFlag",      "--log"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

// Every keyboard shortcut is listed where a player looks for it: --help, the manual page and the
// README.
TEST_F(ProgramTest, TheHelpTheManualPageAndTheReadmeListEveryShortcut) {
    const std::string help = run("--help").out;
    const std::string manual = slurp(KLONDIKE_MANUAL_PAGE);
    const std::string readme = slurp(KLONDIKE_README);
    ASSERT_FALSE(manual.empty()) << KLONDIKE_MANUAL_PAGE;
    for (const engine::KeyShortcut& shortcut : engine::keyShortcuts()) {
        const std::string keys(shortcut.keys);
        const std::string does(shortcut.does);
        EXPECT_NE(help.find("  " + keys + " "), std::string::npos) << keys;
        EXPECT_NE(help.find(does), std::string::npos) << does;
        EXPECT_NE(manual.find(".B " + keys + "\n" + does + "."), std::string::npos) << keys;
        EXPECT_NE(readme.find("| " + keys + " | " + does + " |"), std::string::npos) << keys;
    }
}

// As GNU programs print it: the name and version, then the copyright and the licence.
TEST_F(ProgramTest, VersionGivesTheBuildsVersionCopyrightAndLicence) {
    Result r = run("--version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("klondike " KLONDIKE_VERSION "\nCopyright (C) ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(" The Klondike authors\nLicense MIT <"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nThere is NO WARRANTY, to the extent permitted by law.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(ProgramTest, BadOptionsGiveOneLineAndExitCodeTwo) {
    for (const char* args :
         {"--set noSuchKey=1", "--profile phone", "--lang de", "--bogus", "--seed x", "--log"}) {
        Result r = run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(r.err.rfind("klondike: ", 0), 0u) << args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}

// The manual promises exit status 2 when there is no asset pack: a folder that is not there, and
// one without the pack's card sheet, stop the start instead of playing a black game.
TEST_F(ProgramTest, AnAssetsFolderWithoutAPackGivesExitCodeTwo) {
    fs::create_directories(dir_ / "empty");
    for (const char* folder : {"no-such-folder", "empty"}) {
        for (const char* mode : {"script", "window"}) {
            Result r = mode == std::string("script")
                           ? run(store() + "--assets " + folder, "wait 1\ndump\n", kBounded)
                           : run(store() + "--assets " + folder, {}, kBounded);
            EXPECT_EQ(r.code, 2) << folder << ", " << mode << ": " << r.err;
            EXPECT_EQ(r.err.rfind(std::string("klondike: no asset pack in ") + folder, 0), 0u)
                << folder << ", " << mode << ": " << r.err;
            EXPECT_EQ(r.out, "") << folder << ", " << mode;
        }
    }
}

// A run whose last write of the store does not reach the disk has failed, whatever the script
// did: here the store's folder is replaced by a file while the game runs, so that the game kept
// on quitting cannot be written.
TEST_F(ProgramTest, AScriptWhoseLastWriteFailsExitsNonZero) {
    const fs::path storeDir = dir_ / "store";
    klondike::desktop::scripted::ScriptedSession session(
        dir_, {"--store", storeDir.string(), "--seed", "3", "--set", "StartUpCount=3"});
    session.wait(3);
    ASSERT_EQ(session.dump()["screen"], "game");
    fs::rename(storeDir, dir_ / "store-moved");
    std::ofstream(storeDir) << "not a folder";
    EXPECT_EQ(session.finish(), 1) << session.errors();
    EXPECT_NE(session.errors().find("klondike: " + (storeDir / "game.txt").string() +
                                    " could not be written at the end of the script"),
              std::string::npos)
        << session.errors();
}

TEST_F(ProgramTest, TreePrintsTheShowcaseSceneAsJson) {
    // The comment and the blank line must be accepted without output, so that only tree prints a
    // line.
    Result r = run(store() + "--showcase --seed 3", "# the showcase\n\nwait 0.1\ntree\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = r.json();
    ASSERT_EQ(lines.size(), 1u);
    const auto& scene = lines[0]["scene"];
    EXPECT_EQ(scene["kind"], "scene");
    // The visible height in design units: 1280 * 320 / 720.
    EXPECT_NEAR(scene["size"][1].get<double>(), 568.8889, 1e-3);
    int cards = 0, labels = 0;
    for (const auto& child : scene["children"]) {
        for (const char* key : {"kind", "tag", "z", "x", "y", "anchor", "size", "scale", "rotation",
                                "opacity", "color", "visible", "children"}) {
            ASSERT_TRUE(child.contains(key)) << key;
        }
        std::string picture = child.value("picture", "");
        // Card names such as "s01.png" have 7 characters, with ".png" from index 3. The length is
        // tested first, since substr throws when the text is shorter than 3. The z excludes
        // z01.png.
        cards += picture.size() == 7 && picture.substr(3) == ".png" && picture[0] != 'z';
        labels += child["kind"] == "label";
        if (child.value("text", "") == "Klondike") {
            EXPECT_EQ(child["color"], nlohmann::json::array({255, 255, 255}));
        }
    }
    EXPECT_EQ(cards, 52);
    EXPECT_EQ(labels, 3);
}

TEST_F(ProgramTest, DumpHasTheStoreHostAudioAndLog) {
    Result r = run(store() + "--seed 3 --set StartUpCount=25 --set reviewDone=true",
                   "wait 0.5\ndump\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = r.json();
    ASSERT_EQ(lines.size(), 2u);
    const auto& first = lines[0];
    for (const char* key : {"store", "host", "audio", "log"}) {
        EXPECT_TRUE(first.contains(key)) << key;
    }
    EXPECT_EQ(first["store"]["reviewDone"], true);
    // Only the type is checked here, not whether the value is still the 25 that was passed in.
    EXPECT_TRUE(first["store"]["StartUpCount"].is_number_integer());
    EXPECT_TRUE(first["audio"].contains("music"));
    EXPECT_TRUE(first["audio"]["effects"].is_array());
    EXPECT_TRUE(first["host"].is_array());
    EXPECT_TRUE(first["log"].is_array());
    EXPECT_EQ(lines[1]["log"], nlohmann::json::array()) << "only lines since the last dump";
    EXPECT_EQ(lines[1]["host"], nlohmann::json::array());
}

TEST_F(ProgramTest, ABadLineStopsWithItsNumberAndExitCodeTwo) {
    Result r = run(store() + "--showcase", "wait 0.1\ntree\ntap 10\ntree\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.find("script:3: "), 0u) << r.err;
    EXPECT_EQ(r.json().size(), 1u) << "the lines before it ran, the ones after did not";
    // A well-formed command that fails when it runs, here for want of the folder, is reported in
    // the same way as a malformed one.
    Result shot = run(store() + "--showcase", "shot missing-folder/a.png\n");
    EXPECT_EQ(shot.code, 2);
    EXPECT_EQ(shot.err.find("script:1: "), 0u) << shot.err;
}

TEST_F(ProgramTest, SameScriptAndSeedGiveTheSameOutputAndPngs) {
    const std::string script = "wait 0.3\nshot a.png\ntap 160 300\nwait 0.6\nshot b.png\ndump\n";
    Result first = run(store() + "--seed 7", script);
    ASSERT_EQ(first.code, 0) << first.err;
    // Read now, because the second run writes its shots to the same names.
    std::string a = slurp(dir_ / "a.png"), b = slurp(dir_ / "b.png");
    // Without this, two missing shots would compare as equal empty strings.
    ASSERT_GT(a.size(), 1000u);
    // Settings saved by the first run must not reach the second, or the two would start from
    // different states.
    fs::remove_all(dir_ / "store");
    Result second = run(store() + "--seed 7", script);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(a, slurp(dir_ / "a.png"));
    EXPECT_EQ(b, slurp(dir_ / "b.png"));
    // A PNG file starts with the byte 0x89, and the letters follow at index 1.
    EXPECT_EQ(slurp(dir_ / "a.png").substr(1, 3), "PNG");
}

// One game per store directory: a second one, windowed or scripted, stops before it starts and
// leaves the first one's store alone.
TEST_F(ProgramTest, ASecondGameOnTheSameStoreStopsAtStart) {
    const std::string storeDir = (dir_ / "store").string();
    klondike::desktop::scripted::ScriptedSession first(
        dir_, {"--store", storeDir, "--seed", "3", "--set", "StartUpCount=3"});
    first.wait(0.1);
    const auto before = first.dump();  // the first game is running, its store on disk
    // Its count of starts reaches the disk on the store's writer thread, soon.
    std::string onDisk;
    for (int i = 0; i < 200 && onDisk.find("i StartUpCount 4\n") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        onDisk = slurp(dir_ / "store" / "settings.txt");
    }
    ASSERT_NE(onDisk.find("i StartUpCount 4\n"), std::string::npos) << onDisk;
    for (const char* mode : {"script", "window"}) {
        Result second = mode == std::string("script")
                            ? run(store() + "--seed 4 --set GameCount=99", "dump\n")
                            : run(store() + "--seed 4 --set GameCount=99");
        EXPECT_EQ(second.code, 1) << mode << ": " << second.err;
        EXPECT_NE(second.err.find("klondike: another game is running on the store in " + storeDir),
                  std::string::npos)
            << mode << ": " << second.err;
        EXPECT_EQ(second.out, "") << mode;
    }
    EXPECT_EQ(first.dump()["store"], before["store"]) << "the first game's store untouched";
    EXPECT_EQ(slurp(dir_ / "store" / "settings.txt"), onDisk) << "and its file";
    ASSERT_EQ(first.finish(), 0) << first.errors();

    Result after = run(store() + "--seed 4", "dump\n");
    EXPECT_EQ(after.code, 0) << "free again once the first game has ended: " << after.err;
}

// Without its title bar's picture a screen still closes by a touch on the bar's right half (a
// phone may have no back key).
TEST_F(ProgramTest, AScreenWhoseTitleBarPictureIsMissingStillClosesByTouch) {
    struct Case {
        const char* picture;
        const char* opener;  // the bar button that opens the screen
        const char* screen;
    };
    for (const Case& c : {Case{"howto/help_bar_en.png", "tap 32 25", "help"},
                          Case{"howto/option_bar_en.png", "tap 288 25", "options"}}) {
        SCOPED_TRACE(c.picture);
        fs::remove_all(dir_ / "pack");
        fs::remove_all(dir_ / "store");
        klondike::testing::packWithout(KLONDIKE_PACK_DIR, dir_ / "pack", {c.picture});
        // The bar lies at the top of the 320 x 568.89 design, 40 units high.
        Result r =
            run(store() + "--lang en --seed 3 --set StartUpCount=3 --assets pack",
                std::string("wait 3\n") + c.opener + "\nwait 1\ndump\ntap 240 556\nwait 1\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        const auto lines = r.json();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["screen"], c.screen);
        EXPECT_EQ(lines[1]["screen"], "game") << "closed by the touch";
        EXPECT_NE(lines[0]["log"].dump().find(std::string("missing picture: ") + c.picture),
                  std::string::npos)
            << lines[0]["log"].dump();
    }
}

// What the program cannot run is an error at once: a directory given as the script, and a store
// file that is a pipe (reading it would block the start for good). Each run is bounded, so that a
// start that blocks fails the test instead of hanging it.
TEST_F(ProgramTest, ADirectoryScriptOrAPipeStoreFileIsRefusedAtStart) {
    Result directory = run(store() + "--script /", {}, kBounded);
    EXPECT_EQ(directory.code, 2) << directory.err;
    EXPECT_EQ(directory.err, "klondike: the script / is a directory\n");

    fs::create_directories(dir_ / "store");
    ASSERT_EQ(mkfifo((dir_ / "store" / "settings.txt").c_str(), 0644), 0);
    for (const char* mode : {"script", "window"}) {
        Result pipe = mode == std::string("script") ? run(store(), "dump\n", kBounded)
                                                    : run(store(), {}, kBounded);
        EXPECT_EQ(pipe.code, 1) << mode << ": " << pipe.err;
        EXPECT_NE(pipe.err.find("klondike: the settings store " + (dir_ / "store").string() +
                                "/settings.txt is not a regular file"),
                  std::string::npos)
            << mode << ": " << pipe.err;
    }
}

// Store keys and log lines may hold bytes that are not UTF-8 (a hand-edited store): the dump
// writes them escaped instead of stopping.
TEST_F(ProgramTest, DumpEscapesBytesThatAreNotUtf8) {
    fs::create_directories(dir_ / "store");
    std::ofstream(dir_ / "store" / "settings.txt")
        << "klondike-settings 1\ni StartUpCount 3\ni bad%FFkey 7\nend 1\n";
    Result r = run(store() + "--seed 3", "wait 0.5\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = r.json();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["store"]["bad\\xFFkey"], 7);
    EXPECT_EQ(lines[0]["store"]["StartUpCount"], 4);
    bool logged = false;
    for (const auto& line : lines[0]["log"]) {
        logged |= line.get<std::string>().find(
                      "line 4: the end marker counts 1 records, 2 found") != std::string::npos;
    }
    EXPECT_TRUE(logged) << lines[0]["log"].dump();
}

// Without a display SDL would fall back on a video driver that shows nothing, and the game would
// run unseen until killed: the window mode refuses it and says why, unless it was asked for.
TEST_F(ProgramTest, TheWindowRefusesADriverThatShowsNothingUnlessAskedFor) {
    const std::string noDisplay =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(kBounded);
    Result unseen = run(store(), {}, noDisplay);
    EXPECT_EQ(unseen.code, 1) << unseen.err;
    EXPECT_NE(unseen.err.find("klondike: cannot open a window: there is no display to show it "
                              "on (SDL fell back on its 'offscreen' video driver"),
              std::string::npos)
        << unseen.err;

    // A display that is named but cannot be reached is named in the message.
    Result unreachable =
        run(store(), {},
            "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711 " + std::string(kBounded));
    EXPECT_EQ(unreachable.code, 1) << unreachable.err;
    EXPECT_NE(unreachable.err.find("klondike: cannot open a window: the display at DISPLAY=:4711 "
                                   "cannot be reached"),
              std::string::npos)
        << unreachable.err;

    // Asked for by name, the driver is used: the game runs until it is stopped.
    Result asked = run(store(), {}, "env -u DISPLAY SDL_VIDEODRIVER=offscreen timeout 3");
    EXPECT_EQ(asked.code, 124) << asked.err;
}

// Standard error is for what the user must read: a script that runs well, in software or on the
// GPU, prints nothing there, even without a display or a runtime directory (where SDL would try
// the display servers and the Wayland library would complain).
TEST_F(ProgramTest, AScriptThatRunsWellLeavesStandardErrorEmpty) {
    const std::string env =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "
        "ASAN_OPTIONS=detect_leaks=0 XDG_CACHE_HOME='" +
        (dir_ / "cache").string() + "'";
    for (const char* renderer : {"", "--renderer gles "}) {
        SCOPED_TRACE(*renderer != '\0' ? renderer : "software");
        fs::remove(dir_ / "shot.png");
        Result r = run(store() + renderer + "--set StartUpCount=3",
                       "wait 3\ntap 294 457\nwait 1\nshot shot.png\n", env);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
    }
}

// The window writes its debug lines to a log file in the cache directory, so that the terminal
// stays quiet; --log names another file or - for standard error. A script writes its own file, so
// that standard error keeps only what the user must read.
TEST_F(ProgramTest, TheDebugLogGoesWhereTheModeAndLogSay) {
    struct Case {
        const char* name;
        std::string args;
        bool window;
        std::string file;  // where the lines go, "" for standard error
    };
    const std::string cacheLog = (dir_ / "cache" / "klondike" / "klondike.log").string();
    const std::string named = (dir_ / "named.log").string();
    const Case cases[] = {
        {"WindowByDefault", "", true, cacheLog},
        {"WindowToStandardError", "--log - ", true, ""},
        {"WindowToAFile", "--log '" + named + "' ", true, named},
        {"ScriptByDefault", "", false, (dir_ / "cache" / "klondike" / "script.log").string()},
        {"ScriptToStandardError", "--log - ", false, ""},
        {"ScriptToAFile", "--log '" + named + "' ", false, named},
    };
    const std::string line = "setting_flag_val:76";  // one of the game's debug lines at start
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "cache");
        fs::remove_all(dir_ / "store");
        fs::remove(named);
        const std::string env = "env XDG_CACHE_HOME='" + (dir_ / "cache").string() + "'";
        Result r = c.window
                       ? run(store() + c.args, {}, env + " SDL_VIDEODRIVER=offscreen timeout 2")
                       : run(store() + c.args, "wait 0.5\n", env);
        EXPECT_EQ(r.code, c.window ? 124 : 0) << r.err;
        if (c.file.empty()) {
            EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err.find(line), std::string::npos) << "the terminal stays quiet:\n"
                                                           << r.err;
            EXPECT_NE(slurp(c.file).find(line), std::string::npos) << c.file;
        }
    }
}

}  // namespace

namespace {

// --deal N deals deal N as a new game, whatever game the store keeps; the dump tells its number
// and what the solver has proven: deal 14 is lost from the start, deal 1 can be won.
TEST_F(ProgramTest, ADealNumberIsDealtAndTheDumpSaysWhatTheSolverProved) {
    struct Case {
        const char* deal;
        bool lost;
        nlohmann::json undo;  // lost from the start: no move back can be won
    };
    for (const Case& c : {Case{"14", true, -1}, Case{"1", false, nullptr}}) {
        const Result r = run(store() + "--set StartUpCount=3 --deal " + c.deal, "wait 5\ndump\n");
        ASSERT_EQ(r.code, 0) << r.err;
        const auto lines = r.json();
        ASSERT_EQ(lines.size(), 1u);
        const auto& deal = lines[0].at("deal");
        EXPECT_EQ(deal.at("number"), std::stoi(c.deal));
        EXPECT_EQ(deal.at("lost"), c.lost) << "deal " << c.deal;
        EXPECT_EQ(deal.at("winnable"), !c.lost) << "deal " << c.deal;
        EXPECT_EQ(deal.at("undo"), c.undo) << "deal " << c.deal;
        EXPECT_EQ(deal.at("searching"), false);
    }
    EXPECT_EQ(run("--deal 0").code, 2);
}

// With the winnable-deals option on, deal 14 (lost) gives way to the first deal after it that the
// solver proves winnable, and the dump says that it is.
TEST_F(ProgramTest, TheWinnableDealsOptionDealsAProvenDealAndTheDumpSaysSo) {
    const Result r =
        run(store() + "--set StartUpCount=3 --set WinnableDeals=true --deal 14", "wait 5\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = r.json();
    ASSERT_EQ(lines.size(), 1u);
    const auto& deal = lines[0].at("deal");
    EXPECT_GT(deal.at("number").get<uint64_t>(), 14u);
    EXPECT_EQ(deal.at("winnable"), true);
    EXPECT_EQ(deal.at("lost"), false);
    EXPECT_EQ(lines[0].at("store").at("WinnableDeals"), true);
}

}  // namespace
