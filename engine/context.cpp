/*
 * Builds and tears down the services of one engine run and tracks which context is current. Each
 * context remembers the one it replaced and puts it back when destroyed, so contexts nest if they
 * are destroyed in reverse order of creation.
 */
#include "engine/context.h"

#include <cstdio>
#include <cstdlib>

#include "engine/recording_audio.h"

namespace engine {

Context* Context::current_ = nullptr;

Context::Context() : Context(Config{}) {}

Context::Context(Config config)
    : config_(std::move(config)),
      previous_(current_),
      store_(std::make_unique<Store>(config_.storeDir, &log_)),
      audio_(std::make_unique<RecordingAudio>()),
      textures_(std::make_unique<TextureCache>(config_.assetRoot)),
      frames_(std::make_unique<FrameCache>(*textures_)) {
    // Set before Events and Stage are built, so ctx() already finds this context while their
    // constructors run.
    current_ = this;
    events_ = std::make_unique<Events>(*this);
    stage_ = std::make_unique<Stage>(*this);
}

Context::~Context() {
    // Scenes first (their nodes still reach the services while they go), then whatever the
    // last frame autoreleased.
    stage_.reset();
    // Drained while this context is still current, because destructors run here may call ctx().
    pool_.drain();
    if (current_ == this) {
        current_ = previous_;
    }
}

void Context::setAudio(std::unique_ptr<Audio> audio) {
    // Null falls back to a RecordingAudio, so audio() has an object to dereference.
    audio_ = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
}

void Context::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    screenDirty_ = true;
}

std::string Context::assetPath(const std::string& name) const {
    if (config_.assetRoot.empty() || name.empty() || name.front() == '/') {
        return name;
    }
    if (config_.assetRoot.back() == '/') {
        return config_.assetRoot + name;
    }
    return config_.assetRoot + "/" + name;
}

float Context::contentScaleFactor() const {
    return view_ ? view_->getContentScaleFactor() : 1.0f;
}

Size Context::visibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Context& ctx() {
    Context* context = Context::currentOrNull();
    if (context == nullptr) {
        std::fprintf(stderr, "engine: no context exists\n");
        std::abort();
    }
    return *context;
}

}  // namespace engine
