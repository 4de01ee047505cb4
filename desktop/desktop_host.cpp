/*
 * Builds the engine session from the options and carries it through its start, a script run and
 * its end. Whether a script is named decides the setup: the window gets threads, a cache folder
 * and sound, a script gets none of them. The order matters: lockStore() takes the store directory
 * before start() changes the settings in it, and start() sets them before it launches the
 * application. The session owns the context through which these methods reach the store, the log
 * and the stage.
 */
#include "desktop/desktop_host.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "desktop/app_choice.h"
#include "engine/sdl/gpu_offscreen_target.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/store.h"
#include "engine/store_writer.h"
#include "engine/view.h"
#include "script/script_runner.h"

namespace klondike::desktop {

namespace {

// The switch has no default, so that a compiler's switch warning can point out a kind added later;
// Other leaves it by break and ends at the last return.
engine::Platform platformOf(DeviceProfile::Kind kind) {
    switch (kind) {
        case DeviceProfile::Kind::Android:
            return engine::Platform::Android;
        case DeviceProfile::Kind::IPhone:
            return engine::Platform::iPhone;
        case DeviceProfile::Kind::IPad:
            return engine::Platform::iPad;
        case DeviceProfile::Kind::Other:
            break;
    }
    return engine::Platform::Other;
}

}  // namespace

// The session gets a plain pointer to fontBackend_, which is itself built on fonts_. The order of
// the members in the class keeps this valid: fonts_ is made before the backend, and session_,
// declared last, is destroyed first, while the fonts and the store lock still exist.
DesktopHost::DesktopHost(HostOptions options, std::chrono::steady_clock::time_point started)
    : options_(std::move(options)), started_(started), fontBackend_(fonts_) {
    const bool window = options_.script.empty();
    engine::HostSetup setup;
    setup.assetRoot = options_.assetDir;
    setup.storeDir = options_.storeDir;
    setup.cacheDir = window ? defaultCacheDir() : std::string();
    setup.platform = platformOf(options_.profile.kind);
    setup.language = options_.japanese ? engine::Language::Japanese : engine::Language::English;
    // The window takes the solver's answers as they come; a script takes them at the frame a
    // slice a frame would, so that its output repeats exactly.
    setup.background = window ? engine::BackgroundWork::Threads : engine::BackgroundWork::Lockstep;
    setup.seed = options_.seed;
    setup.frameSize = engine::Size(static_cast<float>(options_.profile.width),
                                   static_cast<float>(options_.profile.height));
    setup.viewName = "Klondike";
    setup.fonts = &fontBackend_;
    // A script runs silent and keeps the recording audio of a fresh context for its dumps.
    if (window) {
        setup.audio = std::make_unique<engine::SdlAudio>(options_.assetDir);
    }
    setup.logEcho = stderr;
    session_ = std::make_unique<engine::HostSession>(std::move(setup));
}

DesktopHost::~DesktopHost() = default;

// Replaces the stderr that both places start with. The log's echo belongs to the session, so what
// was logged during construction has already gone to stderr. The files are not closed here; they
// must stay open as long as the host writes to them.
void DesktopHost::setOutputs(FILE* messages, FILE* log) {
    messages_ = messages;
    context().log().setEcho(log);
}

// Puts the settings in the store before the launch, so that the application finds them there from
// its first step. With flushLater the caller must call flushSettings() itself, or a failed write
// goes unreported.
bool DesktopHost::start(bool flushLater) {
    engine::Store& store = context().store();
    for (const StoreSetting& setting : options_.settings) {
        // The option parser keeps a boolean as 0 or 1, which becomes a real boolean again here.
        if (setting.isBoolean) {
            store.setBool(setting.key, setting.value != 0);
        } else {
            store.setInteger(setting.key, setting.value);
        }
    }
    if (!flushLater && !flushSettings()) {
        return false;
    }
    if (!session_->launch(createApplication(options_.showcase, options_.newGame))) {
        std::fprintf(messages_, "klondike: the application did not start\n");
        return false;
    }
    return true;
}

bool DesktopHost::flushSettings() {
    engine::Store& store = context().store();
    // Without --set values there is nothing to wait for. Otherwise both calls must succeed, and
    // finishWrites() is asked only once flush() has.
    if (options_.settings.empty() || (store.flush() && store.finishWrites())) {
        return true;
    }
    std::fprintf(messages_, "klondike: cannot write the settings store in %s\n",
                 options_.storeDir.c_str());
    return false;
}

// The lock is kept in a member, so it lasts until the host is destroyed and not just for this
// call. An empty store directory needs no lock and passes.
bool DesktopHost::lockStore() {
    if (options_.storeDir.empty()) {
        return true;
    }
    storeLock_ = std::make_unique<engine::DirectoryLock>(options_.storeDir);
    // Asked before held(), because a lock that another game has is not held here either and
    // deserves its own message.
    if (storeLock_->heldElsewhere()) {
        std::fprintf(messages_,
                     "klondike: another game is running on the store in %s; one game at a time "
                     "may use a store directory (see --store)\n",
                     options_.storeDir.c_str());
        return false;
    }
    if (!storeLock_->held()) {
        std::fprintf(messages_, "klondike: cannot use the store in %s: %s\n",
                     options_.storeDir.c_str(), storeLock_->error().c_str());
        return false;
    }
    // A pipe or a directory in the store file's place would block the start or lose every write.
    const std::filesystem::path file =
        std::filesystem::path(options_.storeDir) / engine::Store::kFileName;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A missing file passes, as on a first start. The status follows symbolic links, so a link to
    // a regular file passes too.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::fprintf(messages_, "klondike: the settings store %s is not a regular file\n",
                     file.c_str());
        return false;
    }
    return true;
}

int DesktopHost::runScript(std::istream& in) {
    if (!lockStore() || !start()) {
        return 1;
    }
    std::unique_ptr<engine::FrameTarget> target;  // made on the first shot after a resize
    // A rotation of the device: the session gives the surface its new size and the game lays
    // itself out; the next shot draws at that size.
    auto resize = [&](int width, int height) {
        session_->handle(engine::HostEvent::resize(
            engine::Size(static_cast<float>(width), static_cast<float>(height))));
        target.reset();
        return std::string();
    };
    // The target is made at the first shot and kept for the next ones, so a script without shots
    // never opens a GL context, and a missing one shows only when a shot is asked for.
    auto shoot = [&](const std::string& file) {
        if (!target) {
            const engine::Size surface = context().view()->getSurfaceSize();
            const int width = static_cast<int>(surface.width);
            const int height = static_cast<int>(surface.height);
            // Only an explicit choice of the GPU gets it here; the default means software in a
            // script.
            if (options_.renderer == RendererChoice::Gpu) {
                std::string error;
                target = engine::GpuOffscreenTarget::open(fonts_, width, height, error);
                if (!target) {
                    std::fprintf(stderr, "klondike: no OpenGL ES 2.0 context: %s\n", error.c_str());
                    return false;
                }
            } else {
                target = std::make_unique<engine::OffscreenTarget>(fonts_, width, height);
            }
        }
        target->render(context().stage());
        return target->savePng(file);
    };
    script::ScriptRunner runner(*session_, std::cout, shoot, resize);
    const int code = runner.run(in);
    // The session ends before the unwritten files are counted, so that what it writes on ending is
    // included.
    session_->quit();
    // What the run leaves on disk is its result too: a final write that failed is a failed run.
    const std::vector<std::string> unwritten = engine::StoreWriter::shared().unwrittenFiles();
    for (const std::string& file : unwritten) {
        std::fprintf(messages_, "klondike: %s could not be written at the end of the script\n",
                     file.c_str());
    }
    // The script's own code comes first: code 2 stays 2 even with unwritten files, while code 0
    // with one unwritten file becomes 1.
    return code != 0 || unwritten.empty() ? code : 1;
}

void DesktopHost::reportFirstFrame() {
    if (!options_.firstFrameReport) {
        return;
    }
    // The elapsed time comes from the steady clock, as started_ does, so setting the system clock
    // cannot bend it; the system clock gives only the wall time.
    auto now = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - started_).count();
    double wall =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("first-frame %.6f %.3f\n", wall, ms);
    // Lets a program reading through a pipe see the line now and not when the buffer fills.
    std::fflush(stdout);
}

}  // namespace klondike::desktop
