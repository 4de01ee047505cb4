#pragma once

#include <chrono>
#include <cstdio>
#include <istream>
#include <memory>

#include "desktop/host_options.h"
#include "engine/context.h"
#include "engine/directory_lock.h"
#include "engine/host_session.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/sdl_font_backend.h"

namespace klondike::desktop {

// The desktop stand-in for the phone and its host application: hands the host session the chosen
// device (asset root, store and cache folders, platform, language, random seed, the profile's
// frame size) with the SDL fonts and sound, takes the store folder for this process, writes the
// --set values, then runs the frame loop in a window or a script headless.
class DesktopHost {
  public:
    // started: when the process began, for the first-frame report.
    DesktopHost(HostOptions options, std::chrono::steady_clock::time_point started);
    ~DesktopHost();

    // Opens the window, starts the application and plays until the window is closed; the exit
    // code.
    int runWindow();
    // Starts the application and runs the script lines of in headless; the exit code (2 for a
    // bad line).
    int runScript(std::istream& in);

    engine::Context& context() { return session_->context(); }

    // Where the host's own messages (why it stops) and the engine's debug log go; both stderr
    // unless set.
    void setOutputs(FILE* messages, FILE* log);
    // The PNG the window shows as its icon ("" for none), set once its first frame is up.
    void setIconFile(std::string file) { iconFile_ = std::move(file); }

  private:
    // Writes the --set values, creates the application and launches it. False (with a message
    // on stderr) when it cannot start. The values reach the disk at once, unless flushLater is
    // set: then flushSettings() does it (the window shows its first frame before it waits for
    // the disk).
    bool start(bool flushLater = false);
    // Flushes the --set values to the store's file; false (with a message on stderr) when it
    // cannot be written.
    bool flushSettings();
    void reportFirstFrame();
    // Takes the store directory for this process; false (with a message on stderr) when another
    // game has it, it cannot be locked, or its store file is not a regular file.
    bool lockStore();

    HostOptions options_;
    std::chrono::steady_clock::time_point started_;
    engine::FontLibrary fonts_;
    engine::SdlFontBackend fontBackend_;
    std::unique_ptr<engine::DirectoryLock> storeLock_;  // held while the game runs
    FILE* messages_ = stderr;
    std::string iconFile_;
    std::unique_ptr<engine::HostSession> session_;
};

}  // namespace klondike::desktop
