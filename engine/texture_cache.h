#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/texture.h"

namespace engine {

// Shared textures by file name, loaded on first request. A file that is missing or unreadable is
// logged once ("missing picture: NAME") and answers null from then on. The game may name the
// pixel size it expects of a picture: a sprite of that picture, when it is missing, keeps the
// size (so that a control made of it can still be touched) and draws nothing.
class TextureCache {
  public:
    // Resolves names against this root directory ("" = as given).
    explicit TextureCache(std::string assetRoot = std::string());
    ~TextureCache();

    // The texture of file (relative to the asset root), or null when it cannot be read.
    Texture* get(const std::string& file);
    // The texture if it was loaded already (null otherwise); reads nothing.
    Texture* find(const std::string& file) const;
    // Drops every texture (their backend handles are released); only when no sprite uses them.
    void clear();
    size_t size() const { return textures_.size(); }

    // The size in pixels that file is expected to have.
    void expectSize(const std::string& file, int pixelWidth, int pixelHeight);
    // The expected size of file, or null when none was named.
    const std::pair<int, int>* expectedSize(const std::string& file) const;
    const std::string& assetRoot() const { return root_; }
    void setAssetRoot(std::string root) { root_ = std::move(root); }

  private:
    std::string root_;
    std::map<std::string, std::unique_ptr<Texture>> textures_;
    std::map<std::string, bool> missing_;
    std::map<std::string, std::pair<int, int>> expected_;
};

}  // namespace engine
