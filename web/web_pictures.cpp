#include "web/web_pictures.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/log.h"
#include "engine/picture.h"
#include "engine/texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace klondike::web {

namespace {

// The desktop's picture store chooses its copies by the same numbers.
// Two picture scales closer than this (relative) share one resampled copy.
constexpr float kSameScale = 1e-4f;
// A size up to this much larger than a picture's largest copy samples that copy.
constexpr float kEnlargeLimit = 1.5f;
// The copies kept of one picture at most.
constexpr size_t kMaxVariants = 3;

// The copies of one picture file, one per scale it is shown at.
struct PictureSet {
    std::vector<std::unique_ptr<engine::Picture>> variants;
    bool unreadable = false;
};

void releasePictureSet(void* handle) {
    delete static_cast<PictureSet*>(handle);
}

// The file's pixels, premultiplied, at scale 1; false when it cannot be decoded.
bool decode(const std::string& path, engine::Picture& out) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (rgba == nullptr) {
        return false;
    }
    out.width = width;
    out.height = height;
    out.scale = 1.0f;
    out.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        out.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                        static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    engine::premultiply(out.pixels);
    return true;
}

}  // namespace

const engine::Picture* WebPictures::picture(const engine::Texture& texture, float scale) {
    auto* set = static_cast<PictureSet*>(texture.backendHandle);
    if (set == nullptr) {
        // The texture is the engine's record of the file; its backend slot is ours to fill.
        auto& slot = const_cast<engine::Texture&>(texture);
        set = new PictureSet();
        slot.backendHandle = set;
        slot.releaseHandle = &releasePictureSet;
    }
    if (set->unreadable) {
        return nullptr;
    }
    const engine::Picture* largest = nullptr;
    const engine::Picture* fitting = nullptr;  // the smallest copy at least as large as asked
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
    if (largest != nullptr &&
        (scale <= largest->scale * kEnlargeLimit || set->variants.size() >= kMaxVariants)) {
        return fitting != nullptr ? fitting : largest;
    }
    auto decoded = std::make_unique<engine::Picture>();
    if (!decode(texture.path, *decoded)) {
        engine::log("cannot decode picture: %s", texture.name.c_str());
        set->unreadable = true;
        return nullptr;
    }
    if (std::fabs(scale - 1.0f) >= kSameScale) {
        *decoded = engine::resample(*decoded, scale);
    }
    set->variants.push_back(std::move(decoded));
    return set->variants.back().get();
}

}  // namespace klondike::web
