#pragma once

#include <string>

namespace engine {

// A picture file known to the engine: its pixel size (read from the file header) and a slot the
// renderer backend fills when it first decodes and uploads the pixels.
struct Texture {
    // The name the game used (relative to the asset root).
    std::string name;
    // The resolved file path.
    std::string path;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Backend data (e.g. an SDL_Texture*), filled lazily by the renderer; null until then.
    void* backendHandle = nullptr;
    // Called with backendHandle when the texture goes (set by the backend that filled it).
    void (*releaseHandle)(void* handle) = nullptr;

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();
};

}  // namespace engine
