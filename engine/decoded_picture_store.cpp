#include "engine/decoded_picture_store.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/log.h"
#include "engine/picture.h"
#include "engine/picture_decoder.h"
#include "engine/picture_disk_cache.h"
#include "engine/picture_variant.h"
#include "engine/texture.h"

namespace engine {

namespace {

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

// A picture being decoded or resampled on a helper thread for the set that owns it. A thread of
// its own rather than std::async: a future's wait needs libstdc++'s futex support, which the
// library of Android's 32-bit ABI's cross compiler here lacks.
struct PictureJob {
    PictureSet* set = nullptr;
    const Texture* texture = nullptr;
    std::thread thread;
    std::atomic<bool> done{false};
    PictureWork result;  // the helper's, until done

    ~PictureJob() {
        if (thread.joinable()) {
            thread.join();
        }
    }
    // Waits for the helper; its work.
    PictureWork take() {
        thread.join();
        return std::move(result);
    }
};

// The decoded copies of one picture file, one per scale it is shown at. Lives in
// Texture::backendHandle and goes with the texture (waiting for its helper, if any).
struct PictureSet {
    std::vector<std::unique_ptr<Picture>> variants;
    std::vector<float> scales;  // the variants' scales, in the same order
    std::shared_ptr<PictureJob> job;
    bool unreadable = false;
};

namespace {

void releasePictureSet(void* handle) {
    delete static_cast<PictureSet*>(handle);
}

void addVariant(PictureSet& set, std::unique_ptr<Picture> variant) {
    set.scales.push_back(variant->scale);
    set.variants.push_back(std::move(variant));
}

bool isScaleOne(float scale) {
    return samePictureScale(scale, 1.0f);
}

// The pixels of a picture file at scale 1 into out: from disk, if given and it has them, else
// decoded (and then kept there); false when the file cannot be decoded.
bool readFile(const PictureDecoder& decoder, const std::string& path, const PictureDiskCache* disk,
              Picture& out) {
    if (disk != nullptr && disk->load(path, 1.0f, out)) {
        return true;
    }
    if (!decoder.decode(path, out)) {
        return false;
    }
    if (disk != nullptr) {
        disk->store(path, 1.0f, out);
    }
    return true;
}

// Keeps a picture's first copy on disk and has it drawn from its mapping there, so that its
// pages are the system's to keep or drop rather than memory of the process's own. The pixels in
// memory go before the mapping is made, so that the picture is never held twice at once; should
// the mapping then fail, remake makes the copy again. False when the copy is lost.
bool keepOnDisk(const PictureDiskCache& disk, const std::string& path, float scale, Picture& copy,
                const std::function<bool(Picture&)>& remake) {
    if (!disk.store(path, scale, copy)) {
        return true;  // drawn from memory
    }
    copy = Picture();
    if (disk.load(path, scale, copy)) {
        return true;
    }
    copy = Picture();
    return remake(copy);
}

}  // namespace

DecodedPictureStore::~DecodedPictureStore() = default;

void DecodedPictureStore::endFrame() {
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

const Picture* DecodedPictureStore::originalInMemory(
    const Texture& texture, const std::vector<std::unique_ptr<Picture>>& variants,
    std::shared_ptr<const Picture>* shared) {
    for (const auto& variant : variants) {
        if (isScaleOne(variant->scale)) {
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

const Picture* DecodedPictureStore::originalOf(
    const Texture& texture, const std::vector<std::unique_ptr<Picture>>& variants,
    std::unique_ptr<Picture>& decoded) {
    // In memory, else the disk cache's copy of the file (for a picture that changes size: kept
    // there since an earlier run made this size), else the file decoded now.
    if (const Picture* original = originalInMemory(texture, variants, nullptr)) {
        return original;
    }
    decoded = std::make_unique<Picture>();
    trimMemory_ = true;
    if (!readFile(decoder_, texture.path, !variants.empty() ? diskCache_ : nullptr, *decoded)) {
        decoded.reset();
        return nullptr;
    }
    return decoded.get();
}

bool DecodedPictureStore::makeVariant(const Texture& texture,
                                      const std::vector<std::unique_ptr<Picture>>& variants,
                                      float scale, Picture& out) {
    std::unique_ptr<Picture> decoded;
    const Picture* source = originalOf(texture, variants, decoded);
    if (source == nullptr) {
        return false;
    }
    auto kept = originals_.find(texture.path);
    if (!isScaleOne(scale)) {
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

void DecodedPictureStore::startResampling(const Texture& texture, PictureSet& set, float scale) {
    // A copy at scale 1 belongs to the set, which waits for the helper; a decoded file kept in
    // originals_ is shared with the helper, as originals_ may let it go before the helper is
    // done. Without either, the helper reads the file itself.
    std::shared_ptr<const Picture> shared;
    const Picture* source = originalInMemory(texture, set.variants, &shared);
    if (source == nullptr) {
        startDecoding(texture, set, scale);
        return;
    }
    startJob(texture, set, [shared, source, scale] {
        return PictureWork{true, resample(*source, scale), nullptr};
    });
}

void DecodedPictureStore::startDecoding(const Texture& texture, PictureSet& set, float scale) {
    // As makeVariant and pictureFor do at once: the first copy of a picture is kept on disk, and
    // for a picture that changes size the decoded file too.
    std::optional<PictureDiskCache> disk;
    if (diskCache_ != nullptr) {
        disk.emplace(*diskCache_);
    }
    const bool anotherSize = !set.variants.empty();
    const PictureDecoder* decoder = &decoder_;
    startJob(texture, set, [decoder, path = texture.path, scale, disk, anotherSize] {
        struct ThreadEnd {
            const PictureDecoder* decoder;
            ~ThreadEnd() { decoder->endThread(); }
        } end{decoder};
        PictureWork work;
        auto decoded = std::make_shared<Picture>();
        if (!readFile(*decoder, path, anotherSize && disk ? &*disk : nullptr, *decoded)) {
            return work;
        }
        work.ok = true;
        if (isScaleOne(scale)) {
            work.copy = std::move(*decoded);  // the file at scale 1 is the copy itself
        } else {
            work.copy = resample(*decoded, scale);
            work.original = std::move(decoded);
        }
        // Drawn from the disk cache's mapping, as in picture().
        auto remake = [&](Picture& out) {
            Picture file;
            if (!readFile(*decoder, path, nullptr, file)) {
                return false;
            }
            out = isScaleOne(scale) ? std::move(file) : resample(file, scale);
            return true;
        };
        if (!anotherSize && disk && !keepOnDisk(*disk, path, scale, work.copy, remake)) {
            return PictureWork();
        }
        return work;
    });
}

void DecodedPictureStore::startJob(const Texture& texture, PictureSet& set,
                                   std::function<PictureWork()> work) {
    auto job = std::make_shared<PictureJob>();
    job->set = &set;
    job->texture = &texture;
    // The job outlives its thread: whoever lets it go last joins it.
    job->thread = std::thread([target = job.get(), work = std::move(work)] {
        target->result = work();
        target->done.store(true, std::memory_order_release);
    });
    set.job = job;
    jobs_.push_back(job);
}

void DecodedPictureStore::adoptJob(PictureJob& job) {
    PictureWork work = job.take();
    PictureSet& set = *job.set;
    if (!work.ok && decoder_.mayArrive(job.texture->path)) {
        set.job.reset();  // tried again when next drawn
        return;
    }
    if (!work.ok) {
        if (!set.unreadable) {  // another renderer may have found it out already
            log("cannot decode picture: %s", job.texture->name.c_str());
        }
        set.unreadable = true;
    } else {
        addVariant(set, std::make_unique<Picture>(std::move(work.copy)));
        if (work.original != nullptr) {
            originals_[job.texture->path] = {std::move(work.original), frame_};
        }
    }
    trimMemory_ = true;
    refreshed_.push_back(job.texture);
    set.job.reset();  // the caller still holds the job
}

void DecodedPictureStore::collect(bool wait) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        const std::shared_ptr<PictureJob> job = it->lock();
        if (job == nullptr) {  // its picture went first
            it = jobs_.erase(it);
            continue;
        }
        if (!wait && !job->done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        adoptJob(*job);
        it = jobs_.erase(it);
    }
}

const Picture* DecodedPictureStore::picture(const Texture& texture, float scale) {
    const Picture* chosen = choose(texture, scale);
    if (chosen != nullptr && chosen->mapped != nullptr && mappedInUse_.count(chosen->mapped) == 0) {
        Picture& pages = mappedInUse_[chosen->mapped];
        pages.width = chosen->width;
        pages.height = chosen->height;
        pages.mapped = chosen->mapped;
        pages.mapping = chosen->mapping;
    }
    return chosen;
}

void DecodedPictureStore::letGoOfPages() {
    for (const auto& [pixels, pages] : mappedInUse_) {
        releaseMappedPages(pages);
    }
    mappedInUse_.clear();
}

const Picture* DecodedPictureStore::choose(const Texture& texture, float scale) {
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
    // A picture gets a copy at the size it is first shown at; later sizes sample the nearest
    // copy, unless they would enlarge it a lot (a card shown big after small ones).
    if (const auto chosen = choosePictureVariant(set->scales, scale)) {
        return set->variants[*chosen].get();
    }
    const Picture* largest = nullptr;
    for (const auto& variant : set->variants) {
        if (largest == nullptr || variant->scale > largest->scale) {
            largest = variant.get();
        }
    }
    if (set->job != nullptr && background_) {
        return largest;  // null for a picture still being decoded: it shows when it is
    }
    if (largest != nullptr && background_ && !isScaleOne(scale)) {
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
    if (!cached && largest == nullptr && background_ && frame_ > 0) {
        startDecoding(texture, *set, scale);
        return nullptr;
    }
    if (!cached) {
        if (!makeVariant(texture, set->variants, scale, *variant)) {
            if (decoder_.mayArrive(texture.path)) {
                return nullptr;  // tried again when next drawn
            }
            log("cannot decode picture: %s", texture.name.c_str());
            set->unreadable = true;
            return nullptr;
        }
        auto remake = [&](Picture& out) { return makeVariant(texture, set->variants, scale, out); };
        if (disk != nullptr) {
            if (!keepOnDisk(*disk, texture.path, scale, *variant, remake)) {
                return nullptr;  // tried again when next drawn
            }
            trimMemory_ = true;
        }
    }
    addVariant(*set, std::move(variant));
    return set->variants.back().get();
}

void DecodedPictureStore::takeRefreshed(std::vector<const Texture*>& out) {
    out.insert(out.end(), refreshed_.begin(), refreshed_.end());
    refreshed_.clear();
}

}  // namespace engine
