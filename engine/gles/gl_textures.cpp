/*
 * Keeps GL textures for pictures, labels and a white pixel, uploading each on first use and
 * handing back the cached name afterwards. Pictures are cached per Texture address and then per
 * Picture, labels per key string. When a Texture goes, its slot's callback only notes the address
 * in the shared gone_ list; dropGone() later does the GL deletion, at the next ofPicture() or
 * endFrame(). endFrame() also advances the frame counter that ages copies out. Apart from the
 * plain lookups and forget(), the work here needs the owning context current.
 */
#include "engine/gles/gl_textures.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/picture.h"
#include "engine/texture.h"

namespace engine {

namespace {

// What a GPU renderer leaves in a texture's slot: the renderers that hold copies of it, told
// when it goes.
struct GpuRecord {
    const Texture* texture = nullptr;
    // Weak, so a record neither keeps a destroyed renderer's list alive nor writes to it: lock()
    // then gives null and the holder is skipped.
    std::vector<std::weak_ptr<std::vector<const Texture*>>> holders;
};

// Makes no GL calls, since the texture may go while another context, or none, is current.
void releaseGpuRecord(void* handle) {
    auto* record = static_cast<GpuRecord*>(handle);
    for (auto& holder : record->holders) {
        if (auto gone = holder.lock()) {
            gone->push_back(record->texture);
        }
    }
    delete record;
}

}  // namespace

GlTextures::GlTextures() : gone_(std::make_shared<GoneList>()) {}

GlTextures::~GlTextures() = default;

void GlTextures::build() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    maxSize_ = size;
}

// Names are deleted before forget() clears them, as they could not be found afterwards.
void GlTextures::release() {
    for (auto& [texture, copies] : pictures_) {
        for (Copy& copy : copies) {
            drop(copy);
        }
    }
    for (auto& [key, copy] : labels_) {
        drop(copy);
    }
    if (white_ != 0) {
        glDeleteTextures(1, &white_);
    }
    forget();
}

// The GPU records still list gone_ after this, which is harmless: ofPicture() finds no copy and
// uploads again.
void GlTextures::forget() {
    pictures_.clear();
    labels_.clear();
    white_ = 0;
    bytes_ = 0;
}

size_t GlTextures::count() const {
    size_t n = labels_.size() + (white_ != 0 ? 1 : 0);
    for (const auto& [texture, copies] : pictures_) {
        n += copies.size();
    }
    return n;
}

int GlTextures::maxSize() const {
    // The lower of the two limits that are known: 2048 set on a 4096 GPU gives 2048, 8192 set
    // gives 4096, and a set limit counts alone before build() has run.
    return limit_ > 0 && (maxSize_ <= 0 || limit_ < maxSize_) ? limit_ : maxSize_;
}

bool GlTextures::fits(const Picture& picture) const {
    const int most = maxSize();
    return most <= 0 || (picture.width <= most && picture.height <= most);
}

// Leaves the new texture bound to the active unit. GLES 2 samples sides that are not powers of two
// only with clamped edges and no mipmaps, so these parameters are required.
GLuint GlTextures::make(int width, int height, const uint32_t* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The words' bytes as they lie in memory (B G R A); the shader puts them in order.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

GLuint GlTextures::upload(const Picture& picture, size_t& bytes) {
    const GLuint name = make(picture.width, picture.height, picture.data());
    // The GPU has its copy: pixels mapped from the disk cache need not stay in memory too.
    releaseMappedPages(picture);
    bytes = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
    bytes_ += bytes;
    return name;
}

std::vector<GlTile> GlTextures::uploadTiles(const Picture& picture, size_t& bytes) {
    if (fits(picture)) {
        return {GlTile{upload(picture, bytes), 0, 0, picture.width, picture.height}};
    }
    // Above zero here, because fits() accepts everything while the limit is unknown; the loops
    // below therefore advance.
    const int side = maxSize();
    std::vector<GlTile> tiles;
    std::vector<uint32_t> part;
    bytes = 0;
    for (int y = 0; y < picture.height; y += side) {
        for (int x = 0; x < picture.width; x += side) {
            // The last column and row take what remains: 3000 x 5000 with side 2048 gives widths
            // 2048 and 952 and heights 2048, 2048 and 904, six tiles in all.
            GlTile tile{0, x, y, std::min(side, picture.width - x),
                        std::min(side, picture.height - y)};
            // GLES 2 uploads whole rows only: the tile's rows are copied out first.
            part.resize(static_cast<size_t>(tile.width) * static_cast<size_t>(tile.height));
            for (int row = 0; row < tile.height; ++row) {
                const uint32_t* from =
                    picture.data() + static_cast<size_t>(y + row) * picture.width + x;
                std::copy(from, from + tile.width,
                          part.begin() + static_cast<ptrdiff_t>(row) * tile.width);
            }
            tile.name = make(tile.width, tile.height, part.data());
            tiles.push_back(tile);
        }
    }
    releaseMappedPages(picture);
    bytes = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
    bytes_ += bytes;
    return tiles;
}

// Emptied tiles mark a copy as dropped, so a second call neither deletes names nor subtracts its
// bytes again.
void GlTextures::drop(Copy& copy) {
    if (copy.tiles.empty()) {
        return;
    }
    for (GlTile& tile : copy.tiles) {
        glDeleteTextures(1, &tile.name);
    }
    bytes_ -= copy.bytes;
    copy.tiles.clear();
}

void GlTextures::dropGone() {
    for (const Texture* texture : *gone_) {
        auto found = pictures_.find(texture);
        if (found != pictures_.end()) {
            for (Copy& copy : found->second) {
                drop(copy);
            }
            pictures_.erase(found);
        }
    }
    gone_->clear();
}

// The reference points into the cache: a later call that adds a copy for the same texture, or
// endFrame(), can invalidate it.
const std::vector<GlTile>& GlTextures::ofPicture(const Texture& texture, const Picture& picture) {
    // Must come first: a new Texture may reuse the address of one that went, and clearing the list
    // later would delete the new one's copies.
    dropGone();
    auto& slot = const_cast<Texture&>(texture);  // the engine's record; the GPU slot is ours
    auto* record = static_cast<GpuRecord*>(slot.gpuHandle);
    if (record == nullptr) {
        record = new GpuRecord{&texture, {}};
        slot.gpuHandle = record;
        slot.releaseGpuHandle = &releaseGpuRecord;
    }
    // Several renderers may share one record; an expired holder locks to null and never equals
    // gone_.
    const bool held = std::any_of(record->holders.begin(), record->holders.end(),
                                  [&](const auto& holder) { return holder.lock() == gone_; });
    std::vector<Copy>& copies = pictures_[&texture];
    if (!held) {
        // First seen here; anything under its address belonged to a texture that went before.
        for (Copy& copy : copies) {
            drop(copy);
        }
        copies.clear();
        record->holders.push_back(gone_);
    }
    for (Copy& copy : copies) {
        // Matched by the Picture's address, so one texture can have several pictures uploaded at
        // once.
        if (copy.picture == &picture) {
            copy.lastUsed = frame_;
            return copy.tiles;
        }
    }
    Copy copy;
    copy.picture = &picture;
    copy.lastUsed = frame_;
    copy.tiles = uploadTiles(picture, copy.bytes);
    copies.push_back(std::move(copy));
    return copies.back().tiles;
}

// A hit goes by key alone without comparing pictures, so the key must tell apart labels whose
// pixels differ.
GLuint GlTextures::ofLabel(const std::string& key, const Picture& picture) {
    auto found = labels_.find(key);
    if (found != labels_.end()) {
        found->second.lastUsed = frame_;
        return found->second.tiles.front().name;
    }
    if (!fits(picture)) {
        // insert() reports true only the first time, so a refused label drawn every frame is
        // logged once.
        if (refused_.insert(key).second) {
            log("label too large for the GPU: %d x %d pixels", picture.width, picture.height);
        }
        return 0;
    }
    Copy& copy = labels_[key];
    copy.picture = &picture;
    copy.lastUsed = frame_;
    copy.tiles = {GlTile{upload(picture, copy.bytes), 0, 0, picture.width, picture.height}};
    return copy.tiles.front().name;
}

GLuint GlTextures::white() {
    if (white_ == 0) {
        Picture one;
        one.width = one.height = 1;
        one.pixels = {0xffffffffu};
        size_t bytes = 0;
        white_ = upload(one, bytes);
    }
    return white_;
}

void GlTextures::endFrame() {
    ++frame_;
    dropGone();
    // A copy last used in frame 10 survives while the counter is at most 130 and goes when it
    // reaches 131.
    auto stale = [this](const Copy& copy) { return frame_ - copy.lastUsed > kKeptFrames; };
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
        for (Copy& copy : it->second) {
            if (stale(copy)) {
                drop(copy);
            }
        }
        // Removes the copies just dropped; the map entry stays, perhaps empty, until its texture
        // goes.
        std::erase_if(it->second, [](const Copy& copy) { return copy.tiles.empty(); });
    }
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (stale(it->second)) {
            drop(it->second);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
