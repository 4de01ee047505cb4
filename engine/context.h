#pragma once

#include <memory>
#include <string>

#include "engine/action_manager.h"
#include "engine/audio.h"
#include "engine/background_work.h"
#include "engine/events.h"
#include "engine/font_backend.h"
#include "engine/frame_cache.h"
#include "engine/geometry.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/release_pool.h"
#include "engine/scheduler.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "engine/texture_cache.h"
#include "engine/view.h"

namespace engine {

// The process-wide services of one run of the engine: clock and scene stack, events, caches,
// settings store, audio, log, random source, host-call journal, view. A host or a test creates
// one; the constructor makes it current and the destructor clears it, so nothing leaks from one
// test into the next.
class Context {
  public:
    struct Config {
        // Directory that picture, sheet and sound names are relative to ("" = working directory).
        std::string assetRoot;
        // Directory of the settings store ("" = kept in memory only).
        std::string storeDir;
        // Directory of what the host may keep between runs and lose at any time (decoded
        // pictures, the fonts found); "" = nothing is kept.
        std::string cacheDir;
        // The device family and language the host reports.
        Platform platform = Platform::Other;
        Language language = Language::English;
        // How the game's background work runs.
        BackgroundWork background = BackgroundWork::Lockstep;
    };

    Context();
    explicit Context(Config config);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context, or null when none exists.
    static Context* currentOrNull() { return current_; }
    // Something on screen changed (any node property, action step, add or remove).
    static void markScreenDirty() {
        if (current_) {
            current_->screenDirty_ = true;
        }
    }

    const Config& config() const { return config_; }
    Stage& stage() { return *stage_; }
    Events& events() { return *events_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    FrameCache& frames() { return *frames_; }
    TextureCache& textures() { return *textures_; }
    Store& store() { return *store_; }
    Audio& audio() { return *audio_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    HostCalls& hostCalls() { return hostCalls_; }
    ReleasePool& releasePool() { return pool_; }
    // The font measurer, null when none is installed (labels then estimate).
    FontBackend* fonts() const { return fonts_; }
    // The GL view, null until a host or the application creates one.
    View* view() const { return view_.get(); }

    void setAudio(std::unique_ptr<Audio> audio);
    // Installs a font measurer that the caller keeps alive (null: estimates).
    void setFontBackend(FontBackend* fonts) { fonts_ = fonts; }
    void setView(std::unique_ptr<View> view);
    // The asset root joined with name (name unchanged when absolute or when the root is "").
    std::string assetPath(const std::string& name) const;
    // The view's content scale factor (1 without a view).
    float contentScaleFactor() const;
    // The view's visible size (0 x 0 without a view).
    Size visibleSize() const;

    // Ends a frame: releases what was autoreleased. Stage::step calls it.
    void endFrame() { pool_.drain(); }
    // The "redraw needed" flag the windowed host reads and clears.
    bool isScreenDirty() const { return screenDirty_; }
    void clearScreenDirty() { screenDirty_ = false; }

  private:
    static Context* current_;

    Config config_;
    Context* previous_ = nullptr;
    bool screenDirty_ = true;
    // Declared so that they are destroyed after the nodes that talk to them.
    Log log_;
    Random random_;
    HostCalls hostCalls_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FrameCache> frames_;
    Scheduler scheduler_;
    ActionManager actions_;
    std::unique_ptr<Events> events_;
    std::unique_ptr<View> view_;
    FontBackend* fonts_ = nullptr;
    ReleasePool pool_;
    std::unique_ptr<Stage> stage_;
};

// The current context (there must be one).
Context& ctx();

}  // namespace engine
