/*
 * Releases each renderer slot on destruction, if both its handle and its function are set.
 */
#include "engine/texture.h"

namespace engine {

Texture::~Texture() {
    if (backendHandle != nullptr && releaseHandle != nullptr) {
        releaseHandle(backendHandle);
    }
    if (gpuHandle != nullptr && releaseGpuHandle != nullptr) {
        releaseGpuHandle(gpuHandle);
    }
}

}  // namespace engine
