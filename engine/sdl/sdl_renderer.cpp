#include "engine/sdl/sdl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/context.h"
#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/sdl/picture.h"
#include "engine/sdl/picture_disk_cache.h"
#include "engine/texture.h"
#include "engine/view.h"

namespace engine {

namespace {

// Two picture scales closer than this (relative) share one resampled copy.
constexpr float kSameScale = 1e-4f;
// A picture shown larger than this times its largest copy gets a larger copy...
constexpr float kEnlargeLimit = 1.5f;
// ...up to this many copies.
constexpr size_t kMaxVariants = 3;
// A label drawn within this fraction of its rendered size is placed pixel for pixel.
constexpr float kLabelFit = 0.08f;
// Axis-aligned means an edge leans less than this many pixels.
constexpr float kStraight = 1e-3f;
// A decoded file is kept this many frames after its last use, so that the next sizes of a
// picture that grows or shrinks are resampled from it instead of decoded again.
constexpr uint64_t kOriginalKeptFrames = 60;

}  // namespace

// What a helper thread makes of a picture: its new copy, and the decoded file when it decoded
// one for a copy at another scale.
struct PictureWork {
    bool ok = false;  // false: the file cannot be decoded
    Picture copy;
    std::shared_ptr<Picture> original;
};

// A picture being decoded or resampled on a helper thread for the set that owns it.
struct PictureJob {
    PictureSet* set = nullptr;
    const Texture* texture = nullptr;
    std::future<PictureWork> work;
};

// The decoded copies of one picture file, one per scale it is shown at. Lives in
// Texture::backendHandle and goes with the texture (waiting for its helper, if any).
struct PictureSet {
    std::vector<std::unique_ptr<Picture>> variants;
    std::shared_ptr<PictureJob> job;
    bool unreadable = false;
};

namespace {

void releasePictureSet(void* handle) {
    delete static_cast<PictureSet*>(handle);
}

// The pixels of a picture file at scale 1 into out: from disk, if given and it has them, else
// decoded (and then kept there); false when the file cannot be decoded.
bool readFile(const std::string& path, const PictureDiskCache* disk, Picture& out) {
    if (disk != nullptr && disk->load(path, 1.0f, out)) {
        return true;
    }
    if (!loadPicture(path, out)) {
        return false;
    }
    if (disk != nullptr) {
        disk->store(path, 1.0f, out);
    }
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(FontLibrary& fonts) : fonts_(fonts), labels_(fonts) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setTarget(uint32_t* pixels, int width, int height, int pitch) {
    if (pixels != target_ || width != canvas_.width() || height != canvas_.height()) {
        previousValid_ = false;
    }
    target_ = pixels;
    canvas_.setTarget(pixels, width, height, pitch);
}

void SdlRenderer::setSurfaceTransform(float scale, Vec2 offset) {
    surfaceScale_ = scale;
    surfaceOffset_ = offset;
    previousValid_ = false;
}

const View* SdlRenderer::view() const {
    if (view_ != nullptr) {
        return view_;
    }
    Context* context = Context::currentOrNull();
    return context != nullptr ? context->view() : nullptr;
}

float SdlRenderer::pixelsPerUnit() const {
    const View* v = view();
    return (v != nullptr ? v->getScale() : 1.0f) * surfaceScale_;
}

Vec2 SdlRenderer::toPixel(Vec2 design) const {
    const View* v = view();
    Vec2 frame = v != nullptr ? v->designToPixel(design)
                              : Vec2(design.x, static_cast<float>(canvas_.height()) - design.y);
    return surfaceOffset_ + frame * surfaceScale_;
}

void SdlRenderer::beginFrame() {}

void SdlRenderer::endFrame() {
    canvas_.flush();
    labels_.endFrame();
    ++frame_;
    for (auto it = originals_.begin(); it != originals_.end();) {
        if (frame_ - it->second.lastUsed > kOriginalKeptFrames) {
            it = originals_.erase(it);
            trimMemory_ = true;
        } else {
            ++it;
        }
    }
#ifdef __GLIBC__
    // Decoding a file frees buffers of megabytes, which the allocator would otherwise keep.
    if (trimMemory_) {
        malloc_trim(0);
    }
#endif
    trimMemory_ = false;
}

const Picture* SdlRenderer::originalInMemory(const Texture& texture,
                                             const std::vector<std::unique_ptr<Picture>>& variants,
                                             std::shared_ptr<const Picture>* shared) {
    for (const auto& variant : variants) {
        if (std::fabs(variant->scale - 1.0f) < kSameScale) {
            return variant.get();
        }
    }
    auto kept = originals_.find(texture.path);
    if (kept == originals_.end()) {
        return nullptr;
    }
    kept->second.lastUsed = frame_;
    if (shared != nullptr) {
        *shared = kept->second.picture;
    }
    return kept->second.picture.get();
}

const Picture* SdlRenderer::originalOf(const Texture& texture,
                                       const std::vector<std::unique_ptr<Picture>>& variants,
                                       std::unique_ptr<Picture>& decoded) {
    // In memory, else the disk cache's copy of the file (for a picture that changes size: kept
    // there since an earlier run made this size), else the file decoded now.
    if (const Picture* original = originalInMemory(texture, variants, nullptr)) {
        return original;
    }
    decoded = std::make_unique<Picture>();
    trimMemory_ = true;
    if (!readFile(texture.path, !variants.empty() ? diskCache_ : nullptr, *decoded)) {
        decoded.reset();
        return nullptr;
    }
    return decoded.get();
}

bool SdlRenderer::makeVariant(const Texture& texture,
                              const std::vector<std::unique_ptr<Picture>>& variants, float scale,
                              Picture& out) {
    std::unique_ptr<Picture> decoded;
    const Picture* source = originalOf(texture, variants, decoded);
    if (source == nullptr) {
        return false;
    }
    auto kept = originals_.find(texture.path);
    if (std::fabs(scale - 1.0f) >= kSameScale) {
        out = resample(*source, scale);
        if (decoded != nullptr) {
            originals_[texture.path] = {std::move(decoded), frame_};
        }
    } else if (decoded != nullptr) {
        out = std::move(*decoded);
    } else if (kept != originals_.end() && source == kept->second.picture.get()) {
        // The copy at scale 1 takes its place (its pixels moved unless a helper reads them).
        out = kept->second.picture.use_count() == 1 ? std::move(*kept->second.picture)
                                                    : *kept->second.picture;
        originals_.erase(kept);
    } else {
        out = *source;
    }
    return true;
}

void SdlRenderer::startResampling(const Texture& texture, PictureSet& set, float scale) {
    // A copy at scale 1 belongs to the set, which waits for the helper; a decoded file kept in
    // originals_ is shared with the helper, as originals_ may let it go before the helper is
    // done. Without either, the helper reads the file itself.
    std::shared_ptr<const Picture> shared;
    const Picture* source = originalInMemory(texture, set.variants, &shared);
    if (source == nullptr) {
        startDecoding(texture, set, scale);
        return;
    }
    startJob(texture, set, std::async(std::launch::async, [shared, source, scale] {
                 return PictureWork{true, resample(*source, scale), nullptr};
             }));
}

void SdlRenderer::startDecoding(const Texture& texture, PictureSet& set, float scale) {
    // As makeVariant and pictureFor do at once: the first copy of a picture is kept on disk, and
    // for a picture that changes size the decoded file too.
    std::optional<PictureDiskCache> disk;
    if (diskCache_ != nullptr) {
        disk.emplace(*diskCache_);
    }
    const bool anotherSize = !set.variants.empty();
    startJob(texture, set,
             std::async(std::launch::async, [path = texture.path, scale, disk, anotherSize] {
                 // SDL keeps an error message per thread; this one's goes with the thread.
                 struct ThreadEnd {
                     ~ThreadEnd() { SDL_TLSCleanup(); }
                 } end;
                 PictureWork work;
                 auto decoded = std::make_shared<Picture>();
                 if (!readFile(path, anotherSize && disk ? &*disk : nullptr, *decoded)) {
                     return work;
                 }
                 work.ok = true;
                 if (std::fabs(scale - 1.0f) < kSameScale) {
                     work.copy = *decoded;
                 } else {
                     work.copy = resample(*decoded, scale);
                     work.original = std::move(decoded);
                 }
                 if (!anotherSize && disk) {
                     disk->store(path, scale, work.copy);
                 }
                 return work;
             }));
}

void SdlRenderer::startJob(const Texture& texture, PictureSet& set, std::future<PictureWork> work) {
    auto job = std::make_shared<PictureJob>();
    job->set = &set;
    job->texture = &texture;
    job->work = std::move(work);
    set.job = job;
    jobs_.push_back(job);
}

void SdlRenderer::adoptJob(PictureJob& job) {
    PictureWork work = job.work.get();
    PictureSet& set = *job.set;
    if (!work.ok) {
        if (!set.unreadable) {  // another renderer may have found it out already
            log("cannot decode picture: %s", job.texture->name.c_str());
        }
        set.unreadable = true;
    } else {
        set.variants.push_back(std::make_unique<Picture>(std::move(work.copy)));
        if (work.original != nullptr) {
            originals_[job.texture->path] = {std::move(work.original), frame_};
        }
    }
    trimMemory_ = true;
    refreshed_.push_back(job.texture);
    set.job.reset();  // the caller still holds the job
}

void SdlRenderer::adoptFinishedJobs(bool wait) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        const std::shared_ptr<PictureJob> job = it->lock();
        if (job == nullptr) {  // its picture went first
            it = jobs_.erase(it);
            continue;
        }
        if (!wait && job->work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        adoptJob(*job);
        it = jobs_.erase(it);
    }
}

void SdlRenderer::finishPictures() {
    adoptFinishedJobs(true);
}

const Picture* SdlRenderer::pictureFor(const Texture& texture, float scale) {
    auto* set = static_cast<PictureSet*>(texture.backendHandle);
    if (set == nullptr) {
        // The texture is the engine's record of the file; its backend slot is ours to fill.
        auto& slot = const_cast<Texture&>(texture);
        set = new PictureSet();
        slot.backendHandle = set;
        slot.releaseHandle = &releasePictureSet;
    }
    if (set->unreadable) {
        return nullptr;
    }
    const Picture* largest = nullptr;
    const Picture* fitting = nullptr;  // the smallest copy at least as large as asked
    for (const auto& variant : set->variants) {
        if (std::fabs(variant->scale / scale - 1.0f) < kSameScale) {
            return variant.get();
        }
        if (largest == nullptr || variant->scale > largest->scale) {
            largest = variant.get();
        }
        if (variant->scale >= scale && (fitting == nullptr || variant->scale < fitting->scale)) {
            fitting = variant.get();
        }
    }
    // A picture gets a copy at the size it is first shown at; later sizes sample the nearest
    // copy, unless they would enlarge it a lot (a card shown big after small ones).
    if (largest != nullptr &&
        (scale <= largest->scale * kEnlargeLimit || set->variants.size() >= kMaxVariants)) {
        return fitting != nullptr ? fitting : largest;
    }
    if (set->job != nullptr && backgroundPictures_) {
        return largest;  // null for a picture still being decoded: it shows when it is
    }
    if (largest != nullptr && backgroundPictures_ && std::fabs(scale - 1.0f) >= kSameScale) {
        startResampling(texture, *set, scale);
        return largest;
    }
    // Only the first copy of a picture is kept on disk: the size a start shows it at (and the
    // decoded file, for a picture that changes size). Copies made while a window is resized
    // would only fill the disk.
    const PictureDiskCache* disk = set->variants.empty() ? diskCache_ : nullptr;
    auto variant = std::make_unique<Picture>();
    const bool cached = disk != nullptr && disk->load(texture.path, scale, *variant);
    // After the first frame (drawn whole), a picture first shown later appears once decoded.
    if (!cached && largest == nullptr && backgroundPictures_ && frame_ > 0) {
        startDecoding(texture, *set, scale);
        return nullptr;
    }
    if (!cached) {
        if (!makeVariant(texture, set->variants, scale, *variant)) {
            log("cannot decode picture: %s", texture.name.c_str());
            set->unreadable = true;
            return nullptr;
        }
        if (disk != nullptr) {
            disk->store(texture.path, scale, *variant);
        }
    }
    set->variants.push_back(std::move(variant));
    return set->variants.back().get();
}

static bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    for (int i = 0; i < 4; ++i) {
        if (a.corners[i] != b.corners[i] || a.texCoords[i] != b.texCoords[i]) {
            return false;
        }
    }
    return a.kind == b.kind && a.color == b.color && a.texture == b.texture &&
           a.source == b.source && a.rotated == b.rotated && a.fontSize == b.fontSize &&
           a.clip == b.clip && a.text == b.text && a.font == b.font;
}

PixelRect SdlRenderer::pixelBounds(const DrawCommand& command) const {
    if (command.kind == DrawCommand::Kind::PushClip || command.kind == DrawCommand::Kind::PopClip) {
        // A clip change alters what the commands inside it show: all of its area.
        Vec2 a = toPixel(Vec2(command.clip.minX(), command.clip.minY()));
        Vec2 b = toPixel(Vec2(command.clip.maxX(), command.clip.maxY()));
        if (command.kind == DrawCommand::Kind::PopClip) {
            return {0, 0, canvas_.width(), canvas_.height()};
        }
        return {static_cast<int>(std::floor(std::min(a.x, b.x))) - 1,
                static_cast<int>(std::floor(std::min(a.y, b.y))) - 1,
                static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1,
                static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1};
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& corner : command.corners) {
        Vec2 p = toPixel(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // A label is placed pixel for pixel around its box's centre and may stick out of it a
    // little; pictures sample the nearest texel. Both stay inside this margin.
    float margin = 2.0f;
    if (command.kind == DrawCommand::Kind::Text) {
        margin +=
            std::max(maxX - minX, maxY - minY) * kLabelFit + command.fontSize * pixelsPerUnit();
    }
    return {static_cast<int>(std::floor(minX - margin)),
            static_cast<int>(std::floor(minY - margin)), static_cast<int>(std::ceil(maxX + margin)),
            static_cast<int>(std::ceil(maxY + margin))};
}

PixelRect SdlRenderer::damageBetween(const DrawList& list) const {
    const PixelRect all{0, 0, canvas_.width(), canvas_.height()};
    if (!incremental_ || !previousValid_) {
        return all;
    }
    const auto& now = list.commands();
    PixelRect damage{0, 0, 0, 0};
    auto add = [&](const DrawCommand& command) {
        PixelRect r = pixelBounds(command).intersect(all);
        if (r.empty()) {
            return;
        }
        damage = damage.empty() ? r
                                : PixelRect{std::min(damage.x0, r.x0), std::min(damage.y0, r.y0),
                                            std::max(damage.x1, r.x1), std::max(damage.y1, r.y1)};
    };
    size_t common = std::min(now.size(), previous_.size());
    for (size_t i = 0; i < common; ++i) {
        const bool refreshed =
            now[i].texture != nullptr &&
            std::find(refreshed_.begin(), refreshed_.end(), now[i].texture) != refreshed_.end();
        if (refreshed || !sameCommand(now[i], previous_[i])) {
            add(now[i]);
            add(previous_[i]);
        }
    }
    for (size_t i = common; i < now.size(); ++i) {
        add(now[i]);
    }
    for (size_t i = common; i < previous_.size(); ++i) {
        add(previous_[i]);
    }
    return damage;
}

void SdlRenderer::submit(const DrawList& list) {
    adoptFinishedJobs(false);
    damage_ = damageBetween(list);
    refreshed_.clear();
    previous_ = list.commands();
    previousValid_ = true;
    if (damage_.empty()) {
        return;
    }
    canvas_.pushClip(damage_);
    canvas_.clear(Color3::BLACK);
    for (const DrawCommand& command : list.commands()) {
        switch (command.kind) {
            case DrawCommand::Kind::Quad:
                drawQuad(command);
                break;
            case DrawCommand::Kind::FillRect: {
                Vec2 px[4];
                for (int i = 0; i < 4; ++i) {
                    px[i] = toPixel(command.corners[i]);
                }
                canvas_.fill(px, command.color);
                break;
            }
            case DrawCommand::Kind::Text:
                drawText(command);
                break;
            case DrawCommand::Kind::PushClip:
                pushClip(command.clip);
                break;
            case DrawCommand::Kind::PopClip:
                canvas_.popClip();
                break;
        }
    }
    canvas_.popClip();
}

void SdlRenderer::drawQuad(const DrawCommand& command) {
    if (command.texture == nullptr) {
        return;
    }
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = toPixel(command.corners[i]);
    }
    // Target pixels per file pixel along the quad's edges (the larger, for a squeezed card).
    auto ratio = [&](int corner) {
        float texels = (command.texCoords[corner] - command.texCoords[0]).length();
        return texels > 0 ? (px[corner] - px[0]).length() / texels : 0.0f;
    };
    // Rounded to a millionth, so that float noise in the corners does not make a new size.
    float scale = std::round(std::max(ratio(1), ratio(3)) * 1e6f) / 1e6f;
    if (scale <= 0) {
        return;
    }
    const Picture* picture = pictureFor(*command.texture, scale);
    if (picture == nullptr) {
        return;
    }
    Vec2 tex[4];
    for (int i = 0; i < 4; ++i) {
        tex[i] = command.texCoords[i] * picture->scale;
    }
    canvas_.drawPicture(*picture, px, tex, command.color);
}

void SdlRenderer::drawText(const DrawCommand& command) {
    int pixelSize = static_cast<int>(std::lround(command.fontSize * pixelsPerUnit()));
    if (pixelSize <= 0 || command.text.empty()) {
        return;
    }
    const Picture* picture = labels_.get(command.text, command.font, pixelSize);
    if (picture == nullptr) {
        return;
    }
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = toPixel(command.corners[i]);
    }
    const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
    Vec2 tex[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    Vec2 across = px[1] - px[0], up = px[3] - px[0];
    bool upright =
        std::fabs(across.y) < kStraight && std::fabs(up.x) < kStraight && across.x > 0 && up.y < 0;
    if (upright && std::fabs(across.x / w - 1) < kLabelFit &&
        std::fabs(-up.y / h - 1) < kLabelFit) {
        // Pixel for pixel, centred on the label's box: the sharpest result.
        Vec2 centre = (px[0] + px[2]) * 0.5f;
        float x0 = std::round(centre.x - w * 0.5f), y0 = std::round(centre.y - h * 0.5f);
        Vec2 placed[4] = {{x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}, {x0, y0}};
        canvas_.drawPicture(*picture, placed, tex, command.color);
        return;
    }
    canvas_.drawPicture(*picture, px, tex, command.color);
}

void SdlRenderer::pushClip(const Rect& clip) {
    Vec2 a = toPixel(Vec2(clip.minX(), clip.minY()));
    Vec2 b = toPixel(Vec2(clip.maxX(), clip.maxY()));
    PixelRect r{static_cast<int>(std::lround(std::min(a.x, b.x))),
                static_cast<int>(std::lround(std::min(a.y, b.y))),
                static_cast<int>(std::lround(std::max(a.x, b.x))),
                static_cast<int>(std::lround(std::max(a.y, b.y)))};
    canvas_.pushClip(r);
}

}  // namespace engine
