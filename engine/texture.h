#pragma once

#include <string>

namespace engine {

// A picture file known to the engine: its pixel size (read from the file header) and the slots
// the picture store and a GPU renderer fill when they first decode and upload the pixels.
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
    // A second slot for a GPU renderer's record of the texture, released the same way.
    void* gpuHandle = nullptr;
    void (*releaseGpuHandle)(void* handle) = nullptr;

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();
};

}  // namespace engine
