#include "desktop/desktop_host.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "desktop/app_choice.h"
#include "desktop/script_runner.h"
#include "engine/sdl/gpu_offscreen_target.h"
#include "engine/sdl/offscreen_target.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/store.h"
#include "engine/store_writer.h"
#include "engine/view.h"

namespace klondike::desktop {

namespace {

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

DesktopHost::DesktopHost(HostOptions options, std::chrono::steady_clock::time_point started)
    : options_(std::move(options)), started_(started), fontBackend_(fonts_) {
    engine::Context::Config config;
    config.assetRoot = options_.assetDir;
    config.storeDir = options_.storeDir;
    config.platform = platformOf(options_.profile.kind);
    config.language = options_.japanese ? engine::Language::Japanese : engine::Language::English;
    context_ = std::make_unique<engine::Context>(config);
    context_->log().setEcho(stderr);
    if (options_.seed) {
        context_->random().seed(*options_.seed);
    }
    context_->setFontBackend(&fontBackend_);
    // A script runs silent and keeps the recording audio of a fresh context for its dumps.
    if (options_.script.empty()) {
        context_->setAudio(std::make_unique<engine::SdlAudio>(options_.assetDir));
    }
    context_->setView(std::make_unique<engine::View>(
        "Klondike", engine::Size(static_cast<float>(options_.profile.width),
                                 static_cast<float>(options_.profile.height))));
}

DesktopHost::~DesktopHost() {
    // The application and its scenes go before the context that holds them.
    app_.reset();
    // Only a host that took the store writes it: one that stopped at start (another game has the
    // directory, or the file is not a regular one) leaves it as it found it.
    if (context_ && storeClaimed_) {
        context_->store().flush();  // the store waits for its writes when it goes
    }
}

void DesktopHost::setOutputs(FILE* messages, FILE* log) {
    messages_ = messages;
    context_->log().setEcho(log);
}

bool DesktopHost::start(bool flushLater) {
    engine::Store& store = context_->store();
    for (const StoreSetting& setting : options_.settings) {
        if (setting.isBoolean) {
            store.setBool(setting.key, setting.value != 0);
        } else {
            store.setInteger(setting.key, setting.value);
        }
    }
    if (!flushLater && !flushSettings()) {
        return false;
    }
    app_ = createApplication(options_.showcase, options_.newGame);
    if (!app_->launch()) {
        std::fprintf(messages_, "klondike: the application did not start\n");
        return false;
    }
    return true;
}

bool DesktopHost::flushSettings() {
    engine::Store& store = context_->store();
    if (options_.settings.empty() || (store.flush() && store.finishWrites())) {
        return true;
    }
    std::fprintf(messages_, "klondike: cannot write the settings store in %s\n",
                 options_.storeDir.c_str());
    return false;
}

bool DesktopHost::lockStore() {
    if (options_.storeDir.empty()) {
        storeClaimed_ = true;
        return true;
    }
    storeLock_ = std::make_unique<engine::DirectoryLock>(options_.storeDir);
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
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::fprintf(messages_, "klondike: the settings store %s is not a regular file\n",
                     file.c_str());
        return false;
    }
    storeClaimed_ = true;
    return true;
}

int DesktopHost::runScript(std::istream& in) {
    if (!lockStore() || !start()) {
        return 1;
    }
    std::unique_ptr<engine::FrameTarget> target;  // made on the first shot after a resize
    // A rotation of the device: the surface takes the new size and the game lays itself out.
    auto resize = [&](int width, int height) {
        context_->view()->setSurfaceSize(static_cast<float>(width), static_cast<float>(height));
        app_->surfaceChanged();
        target.reset();
        return std::string();
    };
    auto shoot = [&](const std::string& file) {
        if (!target) {
            const engine::Size surface = context_->view()->getSurfaceSize();
            const int width = static_cast<int>(surface.width);
            const int height = static_cast<int>(surface.height);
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
        target->render(context_->stage());
        return target->savePng(file);
    };
    ScriptRunner runner(*context_, std::cout, shoot, resize);
    int code = runner.run(in);
    app_->willQuit();
    context_->store().flush();
    context_->store().finishWrites();
    // What the run leaves on disk is its result too: a final write that failed is a failed run.
    const std::vector<std::string> unwritten = engine::StoreWriter::shared().unwrittenFiles();
    for (const std::string& file : unwritten) {
        std::fprintf(messages_, "klondike: %s could not be written at the end of the script\n",
                     file.c_str());
    }
    return code != 0 || unwritten.empty() ? code : 1;
}

void DesktopHost::reportFirstFrame() {
    if (!options_.firstFrameReport) {
        return;
    }
    auto now = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - started_).count();
    double wall =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::printf("first-frame %.6f %.3f\n", wall, ms);
    std::fflush(stdout);
}

}  // namespace klondike::desktop
