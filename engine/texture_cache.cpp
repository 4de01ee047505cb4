/*
 * Resolves a picture's name, reads its size and remembers the result, found or missing, so that
 * later requests for that name skip the disk. The cache owns the textures: a pointer from get() or
 * find() holds until clear() or the cache's end.
 */
#include "engine/texture_cache.h"

#include "engine/image_header.h"
#include "engine/log.h"

namespace engine {

TextureCache::TextureCache(std::string assetRoot) : root_(std::move(assetRoot)) {}

TextureCache::~TextureCache() = default;

Texture* TextureCache::get(const std::string& file) {
    if (file.empty()) {
        return nullptr;
    }
    if (Texture* known = find(file)) {
        return known;
    }
    // A failed name stays failed until clear(), even if the file appears meanwhile.
    if (missing_.count(file) > 0) {
        return nullptr;
    }
    std::string path = file;
    // A name starting with '/' bypasses the root. The maps are keyed by the name as given, so a
    // later root change leaves known entries alone.
    if (!root_.empty() && file.front() != '/') {
        path = root_.back() == '/' ? root_ + file : root_ + "/" + file;
    }
    int width = 0, height = 0;
    if (!ImageHeader::readSize(path, width, height)) {
        missing_[file] = true;
        log("missing picture: %s", file.c_str());
        return nullptr;
    }
    auto texture = std::make_unique<Texture>();
    texture->name = file;
    texture->path = path;
    texture->pixelWidth = width;
    texture->pixelHeight = height;
    Texture* result = texture.get();
    textures_[file] = std::move(texture);
    return result;
}

Texture* TextureCache::find(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::expectSize(const std::string& file, int pixelWidth, int pixelHeight) {
    expected_[file] = {pixelWidth, pixelHeight};
}

const std::pair<int, int>* TextureCache::expectedSize(const std::string& file) const {
    const auto it = expected_.find(file);
    return it == expected_.end() ? nullptr : &it->second;
}

// Missing names are forgotten too and will be tried again; expected sizes stay.
void TextureCache::clear() {
    textures_.clear();
    missing_.clear();
}

}  // namespace engine
