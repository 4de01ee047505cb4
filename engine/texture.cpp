/*
 * Hands a texture's backend data to its release callback on destruction, skipping the call if
 * either is null.
 */
#include "engine/texture.h"

namespace engine {

Texture::~Texture() {
    if (backendHandle != nullptr && releaseHandle != nullptr) {
        releaseHandle(backendHandle);
    }
}

}  // namespace engine
