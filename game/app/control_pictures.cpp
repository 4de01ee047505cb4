/*
 * Passes the fixed table of control picture sizes to a texture cache, one expectSize call per
 * entry.
 */
#include "game/app/control_pictures.h"

#include "engine/texture_cache.h"

namespace klondike {

void expectControlPictureSizes(engine::TextureCache& textures) {
    for (const ControlPicture& picture : kControlPictures) {
        textures.expectSize(picture.file, picture.pixelWidth, picture.pixelHeight);
    }
}

}  // namespace klondike
