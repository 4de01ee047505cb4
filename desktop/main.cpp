#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/host_options.h"
#include "desktop/pack_location.h"
#include "engine/sdl/gl_renderer_probe.h"
#include "game/startup/game_app.h"

// The build defines KLONDIKE_VERSION, KLONDIKE_COPYRIGHT, KLONDIKE_LICENSE and
// KLONDIKE_LICENSE_URL, the id of its desktop entry (KLONDIKE_APP_ID), where the window's icon
// lies from the program's folder once installed and in the build tree (KLONDIKE_ICON_INSTALLED,
// KLONDIKE_ICON_BUILT), and where the pack lies from the program's folder once
// installed (KLONDIKE_PACK_INSTALLED) and in the build tree (KLONDIKE_PACK_BUILT).

namespace {

// The window needs nothing of two services that SDL's X11 start-up would otherwise pay for
// (together about half its start-up time): the compose-key table of the locale, parsed line by
// line (the game takes no text input), and, without a session bus, starting a D-Bus daemon for
// screensaver and input-method hooks. A value the user set is kept.
void quietenDesktopServices() {
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    }
}

// Where the host's own messages and the debug log go.
struct LogOutputs {
    FILE* messages = stderr;
    FILE* log = stderr;
};

// The window writes its debug log to a file (the cache directory's klondike.log unless --log names
// another, or - for standard error), together with whatever SDL and the sound libraries print on
// standard error: the file takes the place of standard error, and the host's own messages go to
// the terminal's. A script writes its log to the cache directory's script.log (unless --log names
// another file, or - for standard error), and keeps standard error for its own messages.
LogOutputs openLog(const klondike::desktop::HostOptions& options) {
    LogOutputs outputs;
    const bool window = options.script.empty();
    const std::string file = !options.logFile.empty() ? options.logFile
                             : window                 ? klondike::desktop::defaultLogFile()
                                                      : klondike::desktop::defaultScriptLogFile();
    if (file == "-") {
        return outputs;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    FILE* log = std::fopen(file.c_str(), "w");
    if (log == nullptr) {
        std::fprintf(stderr, "klondike: cannot write the log %s (%s); it goes to standard error\n",
                     file.c_str(), std::strerror(errno));
        return outputs;
    }
    if (!window) {
        std::setvbuf(log, nullptr, _IOLBF, 0);
        outputs.log = log;
        return outputs;
    }
    const int terminal = dup(STDERR_FILENO);
    FILE* messages = terminal >= 0 ? fdopen(terminal, "w") : nullptr;
    if (messages == nullptr || dup2(fileno(log), STDERR_FILENO) < 0) {
        std::fclose(log);
        return outputs;
    }
    std::fclose(log);
    std::setvbuf(messages, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IOLBF, 0);
    outputs.messages = messages;
    return outputs;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    if (std::getenv(engine::GlRendererProbe::kVariable) != nullptr) {
        return engine::GlRendererProbe::answer();  // the window's helper (gl_renderer_probe.h)
    }
#ifdef __GLIBC__
    // Pictures are decoded and resampled in buffers of megabytes, on helper threads too: each
    // gets a mapping of its own, given back to the system when it is freed. (By default the
    // allocator raises this threshold after the first such buffer is freed, and later ones stay
    // in its heaps, the helpers' among them, which it does not give back.)
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
#endif
    using namespace klondike::desktop;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::filesystem::path> packs;
    if (auto program = programFile(argv[0])) {
        packs = packCandidates(*program, {KLONDIKE_PACK_INSTALLED, KLONDIKE_PACK_BUILT});
    }
    auto pack = firstPackFolder(packs);
    ParsedOptions parsed = parseOptions(args, pack ? pack->string() : std::string());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "klondike: %s\n", parsed.error.c_str());
        return 2;
    }
    const HostOptions& options = parsed.options;
    if (options.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs("klondike " KLONDIKE_VERSION
                   "\n"
                   "Copyright (C) " KLONDIKE_COPYRIGHT
                   "\n"
                   "License " KLONDIKE_LICENSE " <" KLONDIKE_LICENSE_URL
                   ">\n"
                   "This is free software: you are free to change and redistribute it.\n"
                   "There is NO WARRANTY, to the extent permitted by law.\n",
                   stdout);
        return 0;
    }
    if (options.assetDir.empty()) {
        std::string looked;
        for (const auto& place : packs) {
            looked += (looked.empty() ? "" : ", ") + place.string();
        }
        std::fprintf(
            stderr,
            "klondike: no asset pack beside the program (looked in %s); name one with --assets "
            "DIR\n",
            looked.empty() ? "no place: the program's own file is unknown" : looked.c_str());
        return 2;
    }
    if (!isAssetPack(options.assetDir)) {
        std::fprintf(stderr,
                     "klondike: no asset pack in %s (it has no %s); name one with --assets DIR\n",
                     options.assetDir.c_str(), klondike::GameApp::kSpriteSheet);
        return 2;
    }
    std::ifstream file;
    if (!options.script.empty() && options.script != "-") {
        std::error_code error;
        if (std::filesystem::is_directory(options.script, error)) {
            std::fprintf(stderr, "klondike: the script %s is a directory\n",
                         options.script.c_str());
            return 2;
        }
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "klondike: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
    }

    if (options.script.empty()) {
        quietenDesktopServices();
    }
    const LogOutputs outputs = openLog(options);
    DesktopHost host(options, started);
    host.setOutputs(outputs.messages, outputs.log);
    if (auto program = programFile(argv[0])) {
        // The desktop's own icon file: installed beside the program's data, or in a build tree.
        for (const auto& icon :
             packCandidates(*program, {KLONDIKE_ICON_INSTALLED, KLONDIKE_ICON_BUILT})) {
            std::error_code error;
            if (std::filesystem::is_regular_file(icon, error)) {
                host.setIconFile(icon.string());
                break;
            }
        }
    }
    if (options.script.empty()) {
        return host.runWindow();
    }
    return host.runScript(options.script == "-" ? std::cin : file);
}

// fontconfig keeps a little memory from parsing its configuration for the life of the process;
// LeakSanitizer (sanitizer builds only) is told to expect it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
